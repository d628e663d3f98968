#pragma once

#include "CoreMinimal.h"
#include "GameFramework/SaveGame.h"
#include "ZRNSaveGame.generated.h"

// How soon a changed save game should be written; what each value means is the writer's choice.
UENUM(BlueprintType)
enum class ESavePriority : uint8
{
	None = 0,
	Low = 1,
	Medium = 2,
	High = 3,
	Immediate = 4,
};

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FZRNSaveGameDirtySignature, ESavePriority, SavePriority);

// Save-game base: dirty tracking and the byte form of a save part.
//
// Byte form, little endian:
//   uint32 magic "ZRNS", uint32 format version, int32 body size, uint32 check value (below),
//   body: FString class path, then the object's own serialisation with the save-game filter on.
// That serialisation is tagged properties (unknown names are skipped, missing ones keep their
// defaults) followed by whatever the class writes after them. From format 2 an object reference
// is its path (an FString; empty for none), loaded on reading; format 1 wrote no bytes for one
// (every reference read back as none) and is still read. Format 3 has format 2's body, and its
// check value is the CRC-32 of the format's four bytes followed by the body (so a changed format
// fails the check); it marks saves holding properties that a build reading at most format 2 would
// skip unread and then lose at its next write: such a build refuses them instead. Formats 1 and 2
// (check value of the body alone) read as before.
UCLASS(Abstract, BlueprintType)
class ZRNGAME_API UZRNSaveGame : public USaveGame
{
	GENERATED_BODY()

public:
	static constexpr uint32 Magic = 0x534E525Au;
	static constexpr uint32 FormatVersion = 3;
	static constexpr uint32 FirstFormatVersion = 1;

	// The header's check value of a body written in that format.
	static uint32 ComputeCheckValue(uint32 Version, TArrayView<const uint8> Body);

	// Consistency check run before every write and after every load.
	virtual bool Validate();

	// Records a change; raises OnSaveGameDirty with the priority.
	virtual void MarkAsDirty(ESavePriority Priority);

	virtual void AppendDebugText(FString& Text) const;

	// Restores the part's data to what a new game starts with.
	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "SaveGame")
	void ResetGameData();

	// Replaces OutBytes with the byte form of this object; false when it cannot be written.
	bool WriteToMemory(TArray<uint8>& OutBytes);
	// Bytes of the last successful WriteToMemory; 0 before the first.
	int32 GetLatestSerializedSize() const { return LatestSerializedSize; }

	// A new object of the class that was written, outered to Outer, or null when the bytes are
	// not a complete, intact save of a known save-game class; then OutFailureReason (when
	// given) says which check failed: size, magic, version, check value, class or body.
	static UZRNSaveGame* ReadFromMemory(TArrayView<const uint8> Bytes, UObject* Outer = nullptr, FString* OutFailureReason = nullptr);

	UPROPERTY(BlueprintAssignable)
	FZRNSaveGameDirtySignature OnSaveGameDirty;

protected:
	virtual void ResetGameData_Implementation();

private:
	int32 LatestSerializedSize = 0;
};
