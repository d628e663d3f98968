#pragma once

#include "CoreMinimal.h"
#include "Game/Biomes/BiomeTypes.h"
#include "Game/Social/SocialGhostInventoryState.h"
#include "Game/Social/SocialGhostReplaySnapshot.h"
#include "Math/Box.h"
#include "SocialGhostReplay.generated.h"

class FArchive;

/*
 * A recorded ghost: another player's last seconds before death, room-relative. It travels as
 * bytes (the compression container around the quantised, delta-coded form Serialize writes),
 * made once and cached, so writing a replay read from bytes gives those bytes back. Bytes are
 * other players' data: the reader refuses what the form never produces (another version,
 * counts the data cannot hold or beyond the form's bounds, values outside their enumerations,
 * numbers that are not finite) and resolves class names only among the classes already loaded.
 */
USTRUCT(BlueprintType)
struct QUILLARK_API FSocialGhostReplay
{
	GENERATED_BODY()

	static constexpr int32 CurrentVersion = 11;
	// Bounds of a replay a reader takes: the inflated form, snapshots, bones a snapshot,
	// attached meshes a snapshot.
	static constexpr int32 MaxInflatedBytes = 1024 * 1024;
	static constexpr int32 MaxSnapshots = 4096;
	static constexpr int32 MaxBones = 512;
	static constexpr int32 MaxAttachedMeshes = 16;

	UPROPERTY(SaveGame)
	int32 Version = 0;

	// Service time of the death.
	UPROPERTY(SaveGame)
	double TimeOfDeath = 0.0;

	UPROPERTY(SaveGame)
	ESocialGhostCauseOfDeath CauseOfDeath = ESocialGhostCauseOfDeath::None;

	UPROPERTY(SaveGame)
	FSocialGhostInventoryState InventoryState;

	// The service id of the room the snapshots are relative to.
	UPROPERTY(SaveGame)
	int64 RoomId = 0;

	// Not part of the byte form.
	UPROPERTY(SaveGame)
	FString AccountId;

	// Oldest first. A change to them must empty the cache (InvalidateSerializedData).
	UPROPERTY(SaveGame)
	TArray<FSocialGhostReplaySnapshot> Snapshots;

	// The recorded bones, in the order of every snapshot's bone transforms.
	UPROPERTY(SaveGame)
	TArray<FName> BoneNames;

	UPROPERTY(SaveGame)
	EBiome Biome = EBiome::NoBiome;

	// Reads or writes the byte form before compression; false when loading anything but a
	// replay of this version (the replay then stays as it was).
	bool Serialize(FArchive& Ar);

	// The compressed byte form, made on first use and kept.
	const TArray<uint8>& GetSerializedData();

	// Takes the bytes as the cache and decodes them; a failure empties the cache.
	bool SetSerializedData(const TArray<uint8>& Bytes);
	// The form version the bytes state; CurrentVersion when none can be read.
	static int32 ReadVersion(const TArray<uint8>& Bytes);

	const TArray<uint8>& GetCachedSerializedData() const { return SerializedData; }
	void InvalidateSerializedData() { SerializedData.Empty(); }

	// Seconds from the first snapshot to the last; 0 without snapshots.
	double GetLength() const;
	// Seconds from the first snapshot to the first of the dead player, else to the last.
	double GetLengthBeforeDeath() const;
	// The box of the root translations.
	FBox GetArea() const;
	// The first snapshot's root transform; identity without snapshots.
	FTransform GetStartTransform() const;
	// The whole second of the death; replies carry its low 32 bits.
	int64 GetCorpseId() const;

	// Drops, pass after pass until none goes, each snapshot that the blend of its two neighbours
	// shows as well: neighbours closer than 1 / MinFrameRate s, the same flags and mesh count, the
	// root within 80 units and every common bone within 4 units and turned alike. The first and
	// the last snapshot always stay. MaxFrameRate is not used by the rule.
	void Thin(float MinFrameRate, float MaxFrameRate);
	// A and B blended at Alpha into Out (A's flags and meshes): A itself within 1e-5 of 0, B within
	// 1e-5 of 1; translations and scales linear, rotations the normalised blend on A's side of B.
	// Out keeps its storage, so a reused one allocates nothing.
	static void InterpolateSnapshots(const FSocialGhostReplaySnapshot& A, const FSocialGhostReplaySnapshot& B, float Alpha, FSocialGhostReplaySnapshot& Out);

private:
	void Save(FArchive& Ar);
	bool Load(FArchive& Ar);

	TArray<uint8> SerializedData;
};
