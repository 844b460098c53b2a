#pragma once

// The workspace file as the windows read and write it: both calls then look for the workspace's station in the
// database, and take a station that is no longer stored out of the workspace and its file.

namespace keldra {

void GetSetArbeitsplatz_Read();
/// Answers whether the workspace was saved.
bool GetSetArbeitsplatz_Write();

} // namespace keldra
