// The practice client's areas: each builds its windows when the client
// starts, in this order, and names its own scenarios.
#include "practice-client/core.h"

namespace practice::area {

const std::vector<Area>& Areas() {
  static const std::vector<Area> areas = {
      {"chat", StartChat, NamedChat},       {"nav", StartNav, NamedNav},
      {"popups", StartPopups, NamedPopups}, {"im", StartIm, NamedIm},
      {"mail", StartMail, NamedMail},       {"mailbox", StartMailbox, NamedMailbox},
  };
  return areas;
}

}  // namespace practice::area
