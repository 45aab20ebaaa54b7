/*
 * Turns menu models into Qt menus: each item that is not a separator becomes an action whose
 * trigger calls the handler with the item's id.
 */
#include "ui/menu_builder.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace tovel::ui {

void FillMenu(QMenu& menu, const std::vector<MenuItem>& items, const MenuHandler& onChosen) {
    for (const MenuItem& item : items) {
        if (item.IsSeparator()) {
            menu.addSeparator();
            continue;
        }
        QAction* action = menu.addAction(QString::fromStdString(item.caption));
        action->setData(item.id);
        const int id = item.id;
        // The handler and id are captured by value, and the menu is the context, so the connection
        // ends with the menu.
        QObject::connect(action, &QAction::triggered, &menu, [onChosen, id] {
            if (onChosen) onChosen(id);
        });
    }
}

void FillMenuBar(QMenuBar& bar, const std::vector<Menu>& menus, const MenuHandler& onChosen) {
    for (const Menu& m : menus) FillMenu(*bar.addMenu(QString::fromStdString(m.title)), m.items, onChosen);
}

}  // namespace tovel::ui
