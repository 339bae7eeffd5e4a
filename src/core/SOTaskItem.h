#pragma once
// SOTaskItem: one level task as the level file gives it. `description` is a format text in which
// {0} stands for the goal. What is measured (idTarget):
//   -1  share of the lot delivered, goal in per cent     0  vehicles of colourVehicle picked up
//    1  vehicles of colorVehicle destroyed               2  magnet machines obtained in this scene
//    3  workers hired in this scene                      any other value measures nothing

#include <string>

namespace wl {

struct SOTaskItem {
    std::string name;  // names the task in the log
    std::string description;
    int cashReward = 0;
    int idTarget = -1;
    int colorVehicle = 0;
    int goalTargetValue = 1;
};

}  // namespace wl
