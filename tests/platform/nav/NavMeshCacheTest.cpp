/*
 * Checks that a navmesh built in one run is stored, found again by the next, and rebuilt when its
 * file cannot be used. Every run resets the world and loads the same lot over the same cache
 * folder, so the files on disk are what passes from run to run. Tests change or move those files
 * between runs, then read the build count, the path round the wall and the logged warnings to tell
 * whether the mesh was loaded or built. A stored file is a fixed header followed by one Detour
 * tile.
 */
#include "platform/nav/NavMeshCache.h"

#include "platform/nav/Navigation.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "support/WorldFixture.h"

#include <DetourNavMesh.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <random>

namespace wl {
namespace {

namespace fs = std::filesystem;

// Bytes ahead of the tile in a stored file; everything from here to the end is the tile.
constexpr size_t kFileHeader = 40;

// Each world stands for a run of the game: a 40 x 40 lot with a wall across it, its navigation
// caching in one folder shared by the runs.
class NavMeshCacheTest : public test::WorldFixture {
protected:
    // The random suffix keeps test processes apart. The folder is only named here, not created, so
    // a test can put something else in its place.
    NavMeshCacheTest() : folder_(fs::temp_directory_path() / ("wrecklot-navcache-" + std::to_string(std::random_device{}()))) {}
    ~NavMeshCacheTest() override {
        std::error_code error;
        // The overload with an error code does not throw, which matters in a destructor; a folder
        // that was never made is no problem either.
        fs::remove_all(folder_, error);
    }

    /// One run; `shipped`, when given, is its read-only folder of meshes made ahead.
    Navigation& Run(const fs::path& shipped = {}) {
        // Resets the world of the run before, so read what you need from a returned Navigation
        // before calling Run again.
        ResetWorld({});
        world().EmplaceModule<Physics>();
        Navigation& navigation = world().EmplaceModule<Navigation>();
        // Both folders are set before the scene loads, so they are known by the time a mesh is
        // wanted.
        navigation.SetCacheFolder(folder_);
        if (!shipped.empty()) navigation.SetShippedFolder(shipped);
        // The geometry must stay the same for every run: the stored file is found by a key that
        // stands for it.
        world().scenes().Register("Lot", [](World& w) {
            Block(w, {0, -0.5f, 0}, {40, 1, 40});
            Block(w, {0, 1, 0}, {1, 2, 12});
        });
        world().LoadScene("Lot");
        RunFrames(1);
        return navigation;
    }
    // Serves as a fingerprint of the mesh: the wall blocks the straight line, so the corners
    // depend on what was built or loaded.
    static std::vector<glm::vec3> Around(const Navigation& navigation) { return navigation.FindPath({-8, 0, 0}, {8, 0, 0}); }

    /// The one stored mesh file.
    fs::path StoredFile() const {
        std::vector<fs::path> files;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder_)) files.push_back(entry.path());
        // EXPECT, since ASSERT cannot be used in a function that returns a value. Every entry
        // counts, subfolders too, so this cannot be asked once a test has made a folder inside the
        // cache.
        EXPECT_EQ(files.size(), 1u);
        return files.empty() ? fs::path() : files.front();
    }
    // The file's name without its extension is the key in hexadecimal: a stem of "ff" gives 255.
    static uint64_t KeyOf(const fs::path& file) { return std::stoull(file.stem().string(), nullptr, 16); }
    static std::vector<unsigned char> Bytes(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void Write(const fs::path& file, const std::vector<unsigned char>& bytes) {
        // Truncating leaves no tail of a longer old file. The temporary stream closes at the end
        // of the statement, so the bytes are written before the next run reads them.
        std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(bytes.data()),
                                                                       static_cast<std::streamsize>(bytes.size()));
    }
    // Counts over the whole test, since the log carries on through its runs; compare with an
    // earlier count to see what one run added.
    int Warnings(std::string_view text) const {
        int count = 0;
        for (const test::LogLine& line : logLines()) count += line.level == LogLevel::Warning && line.text.find(text) != std::string::npos;
        return count;
    }

    const fs::path folder_;

private:
    static void Block(World& world, glm::vec3 position, glm::vec3 size) {
        GameObject& object = world.CreateObject("Obstacle");
        object.transform().SetPosition(position);
        object.AddComponent<Collider>(ColliderDef{.size = size, .navigationGeometry = true});
    }
};

TEST_F(NavMeshCacheTest, ALaterRunLoadsTheStoredMeshInsteadOfBuildingItAndWalksTheSamePaths) {
    const Navigation& first = Run();
    EXPECT_EQ(first.buildCount(), 1);
    const std::vector<glm::vec3> path = Around(first);
    ASSERT_GE(path.size(), 3u);  // round the wall
    EXPECT_GT(Bytes(StoredFile()).size(), kFileHeader);

    const Navigation& second = Run();
    // The count belongs to this run's own Navigation, so 0 means that the mesh came from the file.
    EXPECT_EQ(second.buildCount(), 0);
    EXPECT_EQ(Around(second), path);  // the very same mesh: same corners to the bit
    EXPECT_EQ(Warnings("Navigation"), 0);
}

// Tile surgery: the stored tile is changed, then stored again with a right header and checksum,
// as only a crafted file would be. Offsets follow Detour's layout of a tile.
using Surgery = std::function<void(std::vector<unsigned char>& tile)>;

// Copied out, because bytes in a vector may not be read through a pointer to another type.
dtMeshHeader HeaderOf(const std::vector<unsigned char>& tile) {
    dtMeshHeader header;
    std::memcpy(&header, tile.data(), sizeof(header));
    return header;
}
// Rounds up to a multiple of 4: 5 becomes 8, and 8 stays 8. Each section of a tile is padded this
// way.
size_t Align4(size_t size) { return (size + 3) & ~size_t{3}; }
// Polygons follow the header and the vertices, which take 12 bytes each for three floats. The
// functions below each add the sections that come before theirs, so the order of the sums is the
// order in the tile.
size_t PolysAt(const dtMeshHeader& h) { return Align4(sizeof(dtMeshHeader)) + Align4(12 * static_cast<size_t>(h.vertCount)); }
size_t DetailMeshesAt(const dtMeshHeader& h) {
    return PolysAt(h) + Align4(sizeof(dtPoly) * static_cast<size_t>(h.polyCount)) + Align4(sizeof(dtLink) * static_cast<size_t>(h.maxLinkCount));
}
size_t DetailTrisAt(const dtMeshHeader& h) {
    return DetailMeshesAt(h) + Align4(sizeof(dtPolyDetail) * static_cast<size_t>(h.polyCount)) + Align4(12 * static_cast<size_t>(h.detailVertCount));
}
size_t BvTreeAt(const dtMeshHeader& h) { return DetailTrisAt(h) + Align4(4 * static_cast<size_t>(h.detailTriCount)); }
// The type of `value` decides how many bytes are overwritten, so callers must pass the field's
// exact type, as with uint16_t{0x7fff}.
template <typename T>
void Patch(std::vector<unsigned char>& tile, size_t offset, T value) {
    std::memcpy(tile.data() + offset, &value, sizeof(value));
}

// One way to spoil a stored mesh. Exactly one of the two functions is set, and the test picks its
// route by whether onFile is there.
struct Damage {
    const char* name;
    // The file's bytes are changed in place (nullptr: see surgery).
    std::function<void(std::vector<unsigned char>& file)> onFile;
    Surgery surgery;
};

TEST_F(NavMeshCacheTest, AnyDamagedStoredMeshIsRefusedWithOneLineThenBuiltAgainAndReplaced) {
    // The first group damages the file itself: bytes 0, 8 and 16 lie in the 40-byte header and
    // byte 340 in the tile. The second group passes the header and checksum tests, so only a check
    // of the tile's own counts, indices and bounds can refuse it.
    const std::vector<Damage> damages = {
        {"empty", [](auto& file) { file.clear(); }, nullptr},
        {"cut inside the header", [](auto& file) { file.resize(kFileHeader / 2); }, nullptr},
        {"cut inside the tile", [](auto& file) { file.resize(file.size() - 100); }, nullptr},
        {"longer than its header says", [](auto& file) { file.push_back(0); }, nullptr},
        {"a wrong magic", [](auto& file) { file[0] ^= 0xff; }, nullptr},
        {"an older format", [](auto& file) { file[8] ^= 0x01; }, nullptr},
        {"a flipped bit in the tile", [](auto& file) { file[kFileHeader + 300] ^= 0x10; }, nullptr},
        {"another geometry's key", [](auto& file) { file[16] ^= 0x01; }, nullptr},
        {"a checksummed tile of garbage", nullptr, [](auto& tile) { std::fill(tile.begin(), tile.end(), 0xab); }},
        {"a checksummed tile cut short", nullptr, [](auto& tile) { tile.resize(tile.size() - 4); }},
        {"a checksummed tile with an extra polygon counted",
         nullptr, [](auto& tile) { Patch(tile, offsetof(dtMeshHeader, polyCount), HeaderOf(tile).polyCount + 1); }},
        {"a checksummed tile without link slots",
         nullptr, [](auto& tile) { Patch(tile, offsetof(dtMeshHeader, maxLinkCount), 0); }},
        {"a checksummed tile with a polygon naming a vertex past the end",
         nullptr, [](auto& tile) { Patch(tile, PolysAt(HeaderOf(tile)) + offsetof(dtPoly, verts), uint16_t{0x7fff}); }},
        {"a checksummed tile with a polygon naming a neighbour past the end",
         nullptr, [](auto& tile) { Patch(tile, PolysAt(HeaderOf(tile)) + offsetof(dtPoly, neis), uint16_t{0x7fff}); }},
        {"a checksummed tile with a detail mesh past the end",
         nullptr, [](auto& tile) { Patch(tile, DetailMeshesAt(HeaderOf(tile)) + offsetof(dtPolyDetail, triBase), uint32_t{0xfffffff0}); }},
        {"a checksummed tile with a detail triangle naming a vertex past the end",
         nullptr, [](auto& tile) { tile[DetailTrisAt(HeaderOf(tile))] = 0xfe; }},
        {"a checksummed tile with a bounding-volume leaf past the end",
         nullptr, [](auto& tile) { Patch(tile, BvTreeAt(HeaderOf(tile)) + offsetof(dtBVNode, i), int32_t{1 << 20}); }},
        {"a checksummed tile with a bound that is not a number",
         nullptr, [](auto& tile) { Patch(tile, offsetof(dtMeshHeader, bmax), std::numeric_limits<float>::quiet_NaN()); }},
    };
    const std::vector<glm::vec3> path = Around(Run());
    ASSERT_GE(path.size(), 3u);
    const std::vector<unsigned char> stored = Bytes(StoredFile());
    // One surgery writes into the first bounding-volume node; without any nodes it would not hit
    // what its name says.
    ASSERT_GT(HeaderOf(std::vector<unsigned char>(stored.begin() + kFileHeader, stored.end())).bvNodeCount, 0);
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        const fs::path file = StoredFile();
        std::vector<unsigned char> bytes = Bytes(file);
        if (damage.onFile) {
            damage.onFile(bytes);
            Write(file, bytes);
        } else {
            std::vector<unsigned char> tile(bytes.begin() + kFileHeader, bytes.end());
            damage.surgery(tile);
            // Stored under the same key, so it replaces the good file and the next run finds it.
            ASSERT_TRUE(NavMeshCache(folder_).Store(KeyOf(file), tile));
        }
        const int warningsBefore = Warnings("unusable");
        const Navigation& rebuilt = Run();
        EXPECT_EQ(Warnings("unusable"), warningsBefore + 1);
        EXPECT_EQ(rebuilt.buildCount(), 1);
        EXPECT_EQ(Around(rebuilt), path);
        // The file in its place is whole again.
        EXPECT_EQ(Run().buildCount(), 0);
        EXPECT_EQ(Warnings("unusable"), warningsBefore + 1);
    }
    // A spoiled cache costs a warning and a build; it must not be logged as an error.
    EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(NavMeshCacheTest, AShippedMeshSparesAFreshCacheTheBuildAndADamagedOneIsBuiltIntoTheCacheAndLeft) {
    const std::vector<glm::vec3> path = Around(Run());
    const fs::path made = StoredFile();
    const fs::path shipped = folder_ / "shipped";  // inside, so the fixture removes it
    fs::create_directory(shipped);
    // Moved, not copied, so the cache itself is empty for the next run.
    fs::rename(made, shipped / made.filename());
    const std::vector<unsigned char> good = Bytes(shipped / made.filename());

    // A fresh cache: the shipped mesh is taken as it is, and nothing is written anywhere.
    const Navigation& fresh = Run(shipped);
    EXPECT_EQ(fresh.buildCount(), 0);
    EXPECT_EQ(Around(fresh), path);
    // The key in use is the one in the file's name, so the shipped mesh was found by the lot's
    // geometry.
    EXPECT_EQ(fresh.meshKey(), KeyOf(made));
    EXPECT_FALSE(fs::exists(made));

    // Damaged: one warning, the mesh built and kept in the cache, the shipped file untouched.
    std::vector<unsigned char> damaged = good;
    // One bit inside the tile, so the header still reads well and the checksum no longer fits.
    damaged[kFileHeader + 300] ^= 0x10;
    Write(shipped / made.filename(), damaged);
    const Navigation& rebuilt = Run(shipped);
    EXPECT_EQ(rebuilt.buildCount(), 1);
    EXPECT_EQ(Around(rebuilt), path);
    EXPECT_EQ(Warnings("shipped navmesh"), 1);
    EXPECT_EQ(Bytes(shipped / made.filename()), damaged);
    // Byte for byte the first file: building the same geometry again gives the same mesh.
    EXPECT_EQ(Bytes(made), good);

    // The cache is asked first, so the damaged shipped file is not read again.
    EXPECT_EQ(Run(shipped).buildCount(), 0);
    // Counted over all the runs of this test, so the last one added no warning.
    EXPECT_EQ(Warnings("Navigation"), 1);
    EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(NavMeshCacheTest, AFolderThatCannotBeWrittenCostsOneWarningAndTheMeshStillWorks) {
    // A file where the cache folder should be.
    std::ofstream(folder_.string()) << "not a folder";
    const Navigation& first = Run();
    EXPECT_TRUE(first.hasNavMesh());
    EXPECT_GE(Around(first).size(), 3u);
    const Navigation& second = Run();
    // Nothing could be stored by the first run, so this one has to build its mesh again.
    EXPECT_EQ(second.buildCount(), 1);
    EXPECT_EQ(Warnings("cannot store navmeshes"), 2);  // once for each run
    EXPECT_EQ(ErrorCount(), 0);
    fs::remove(folder_);
}

}  // namespace
}  // namespace wl
