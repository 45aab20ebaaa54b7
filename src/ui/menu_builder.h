#pragma once

#include <functional>
#include <vector>

#include "ui_rules/menu_model.h"

class QMenu;
class QMenuBar;

namespace tovel::ui {

// Called with the id of the item the user chose.
using MenuHandler = std::function<void(int id)>;

// Appends `items` to `menu` (separators included); each action carries its
// id as data and calls `onChosen` with it.
void FillMenu(QMenu& menu, const std::vector<MenuItem>& items, const MenuHandler& onChosen);

// Appends one titled menu per entry of `menus` to `bar`.
void FillMenuBar(QMenuBar& bar, const std::vector<Menu>& menus, const MenuHandler& onChosen);

}  // namespace tovel::ui
