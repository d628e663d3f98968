#pragma once

#include "CoreMinimal.h"
#include "InputCoreTypes.generated.h"

// A key of the keyboard, mouse or a gamepad, identified by its name ("SpaceBar", "Gamepad_FaceButton_Bottom").
USTRUCT(BlueprintType)
struct INPUTCORE_API FKey
{
	GENERATED_BODY()

	FKey() = default;
	FKey(FName InName)
		: KeyName(InName)
	{
	}
	FKey(const TCHAR* InName)
		: KeyName(InName)
	{
	}

	bool IsValid() const { return !KeyName.IsNone(); }
	FName GetFName() const { return KeyName; }
	FString ToString() const { return KeyName.ToString(); }
	// Gamepad keys are the ones named "Gamepad_...".
	bool IsGamepadKey() const;
	bool IsMouseButton() const;
	// Keys that report a continuous value (sticks, triggers' analogue axes, mouse motion and
	// wheel) rather than pressed or released.
	bool IsFloatAxis() const;
	// One of the engine's keyboard, mouse and gamepad keys (a name read from a save may be none).
	bool IsKnown() const;
	// Every key IsKnown accepts, in the engine's order.
	static void GetKnownKeys(TArray<FKey>& OutKeys);
	// The name shown to the player. The layer keeps no per-key wording, so both forms are the
	// key's name.
	FText GetDisplayName(bool bLongDisplayName = true) const;

	// In text (config lines such as "Key=SpaceBar") a key is its bare name.
	bool ExportTextItem(FString& ValueStr, const FKey& DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const;
	bool ImportTextItem(const TCHAR*& Buffer, int32 PortFlags, UObject* Parent, FOutputDevice* ErrorText);

	bool operator==(const FKey& Other) const { return KeyName == Other.KeyName; }
	bool operator!=(const FKey& Other) const { return !(*this == Other); }
	friend uint32 GetTypeHash(const FKey& Key) { return GetTypeHash(Key.KeyName); }

	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	FName KeyName;
};

// Maps a platform's key and character codes to keys. The codes are the Windows virtual-key codes
// of the US layout, which input scripts and content tables use whatever the host's keyboard.
class INPUTCORE_API FInputKeyManager
{
public:
	static FInputKeyManager& Get();
	// The key of a virtual-key code; with no key for it, the key named by a printable CharCode;
	// else no key.
	FKey GetKeyFromCodes(uint32 KeyCode, uint32 CharCode) const;
};
