#pragma once

#include "CoreMinimal.h"
#include "GameFramework/CheatManager.h"
#include "CorvainCheatManager.generated.h"

// The game's debug commands of a player controller.
UCLASS(Blueprintable)
class QUILLARK_API UCorvainCheatManager : public UCheatManager
{
	GENERATED_BODY()

public:
	// Reads the developer's debug-key switch ("bDebugKeysEnabled" of section "Debug" in the
	// per-project editor settings; off when missing), then applies the debug settings.
	UFUNCTION(BlueprintCallable, Category = "Debug")
	void InitDebugSettings();

	bool AreDebugKeysEnabled() const { return bDebugKeysEnabled; }

protected:
	virtual void ApplyDebugSettings() {}

private:
	bool bDebugKeysEnabled = false;
};
