#pragma once
// WorkerScenery: the hired workers' side of a level.
//   "Scenario/WorkerTruck"   a working worker truck: the green forklift with its driver, a fork
//                            tagged "StackerWorker", a 25-slot stack, on a navigation agent
//   "UI/CanvasGetWorker"     the hire popup
// and, for a level file's "hiringSpots", each spot (its pad, the parked truck and the standing
// worker) with the area its workers clear, plus the level's HiredFleet.

namespace wl {

class World;
struct LevelFile;

void RegisterWorkerTemplates(World& world);
/// Nothing for a level without hiring spots.
void BuildHiringSpots(World& world, const LevelFile& level);

}  // namespace wl
