// The per-user base folders of the freedesktop base-directory rules.
#pragma once

#include <string>

namespace kvt {

// $XDG_CONFIG_HOME when it is set to an absolute path, else "<home>/.config".
std::string XdgConfigHome();

// $XDG_DATA_HOME when it is set to an absolute path, else "<home>/.local/share".
std::string XdgDataHome();

}  // namespace kvt
