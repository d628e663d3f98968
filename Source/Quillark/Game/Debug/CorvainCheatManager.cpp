#include "Game/Debug/CorvainCheatManager.h"

#include "Misc/ConfigCacheIni.h"

void UCorvainCheatManager::InitDebugSettings()
{
	bool bEnabled = false;
	if (GConfig == nullptr || !GConfig->GetBool(TEXT("Debug"), TEXT("bDebugKeysEnabled"), bEnabled, GEditorPerProjectIni))
	{
		bEnabled = false;
	}
	bDebugKeysEnabled = bEnabled;
	ApplyDebugSettings();
}
