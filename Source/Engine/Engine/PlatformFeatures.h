#pragma once

#include "CoreMinimal.h"

class ISaveGameSystem;

// The platform's extra services. This build has one platform: its save system keeps slots as
// files under the saved-data directory.
class ENGINE_API IPlatformFeaturesModule
{
public:
	static IPlatformFeaturesModule& Get();

	// Null when the platform has no save system.
	ISaveGameSystem* GetSaveGameSystem();

	// Puts another save system in place (null: the platform has none) until Reset.
	void SetSaveGameSystemOverride(ISaveGameSystem* SaveGameSystem);
	void ResetSaveGameSystemOverride();

private:
	ISaveGameSystem* Override = nullptr;
	bool bOverridden = false;
};
