// The popup menu keyboard rules, on this backend.
#include "tests/common/popup_menu_rules.h"

namespace popup_menu_rules {

INSTANTIATE_TEST_SUITE_P(Keys, PopupMenuRules, ::testing::ValuesIn(kRules),
                         [](const auto& info) { return info.param.name; });
INSTANTIATE_TEST_SUITE_P(Keys, PopupMenuNotifications, ::testing::ValuesIn(kNotifications),
                         [](const auto& info) { return info.param.name; });

}  // namespace popup_menu_rules
