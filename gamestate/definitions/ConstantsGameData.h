#pragma once
// The answers of Constants::GetFirstLevel and CanShowMaterial, read from the application
// object's game data. Every Definitions installs them in the service table when it is made, so
// they are there whenever game data is.
namespace Definition {

void InstallConstantsGameData();

}  // namespace Definition
