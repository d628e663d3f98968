/*
 * Turns a ghost replay into a compact byte form and back, and answers simple questions about its
 * length, area and identity. Save and Load walk the same field order, so a change to one needs the
 * same change in the other. Attached meshes refer to a string table written ahead of them, and
 * bone rotations and translations follow the snapshots as packed words, grouped by bone. Load
 * fills a separate replay and replaces the object at the very end, so a failed read leaves it as
 * it was. GetSerializedData and SetSerializedData add compression and a byte cache.
 */
#include "Game/Social/SocialGhostReplay.h"

#include "Components/ActorComponent.h"
#include "CorvainHelperLibrary.h"
#include "Game/Components/MetaModifierBaseComponent.h"
#include "Game/Pickups/CollectibleBase.h"
#include "Game/Social/SocialGhostReplayPacking.h"
#include "Game/Weapons/PlayerWeapon.h"
#include "Serialization/Archive.h"
#include "Serialization/MemoryReader.h"
#include "Serialization/MemoryWriter.h"
#include "UObject/Class.h"
#include "UObject/UObjectGlobals.h"

#include <cmath>

namespace
{
	// The fewest bytes a snapshot record takes without its attached meshes and bone words.
	constexpr int32 MinSnapshotBytes = 8 + 4 * 4 + 3 * 4 + 3 * 4 + 2 + 4 + 4;
	// Socket index, mesh index, skeletal flag and three packed words for rotation, translation and
	// scale make 24 bytes.
	constexpr int32 AttachedMeshBytes = 6 * 4;
	// A string in the archive form is at least its count.
	constexpr int32 MinStringBytes = 4;
	constexpr int32 MaxStringTable = 2 * FSocialGhostReplay::MaxSnapshots * FSocialGhostReplay::MaxAttachedMeshes;

	// The string table: each text once, regardless of case.
	struct FStringTable
	{
		TArray<FString> Entries;
		TMap<FString, int32> IndexByLowerText;

		// The first spelling wins: after "Sword", adding "SWORD" changes nothing, and both texts
		// share one index.
		void Add(const FString& Text)
		{
			FString Key = Text.ToLower();
			if (!IndexByLowerText.Contains(Key))
			{
				IndexByLowerText.Add(MoveTemp(Key), Entries.Add(Text));
			}
		}

		int32 IndexOf(const FString& Text) const
		{
			const int32* Index = IndexByLowerText.Find(Text.ToLower());
			return Index != nullptr ? *Index : 0;
		}
	};

	// A class another player's replay names: only one already loaded, of the kinds a replay
	// carries (weapons, loot, meta-modifiers); never loaded because a peer names it.
	UClass* ResolveKnownClass(const FString& Name)
	{
		if (Name.IsEmpty())
		{
			return nullptr;
		}
		UClass* Class = FindFirstObject<UClass>(*Name);
		if (Class == nullptr)
		{
			return nullptr;
		}
		const bool bKnownKind = Class->IsChildOf(APlayerWeapon::StaticClass()) || Class->IsChildOf(ACollectibleBase::StaticClass()) ||
			Class->IsChildOf(UMetaModifierBaseComponent::StaticClass());
		return bKnownKind ? Class : nullptr;
	}

	FString ClassName(const UClass* Class)
	{
		return Class != nullptr ? Class->GetName() : FString();
	}

	bool IsFinite(const FVector& V)
	{
		return std::isfinite(V.X) && std::isfinite(V.Y) && std::isfinite(V.Z);
	}

	// A writer's box spans its translations: no negative side, and its far corner is a number too
	// (the decoded bones lie between its corners).
	bool IsSaneBoneBox(const FVector& Min, const FVector& Size)
	{
		return IsFinite(Min) && IsFinite(Size) && IsFinite(Min + Size) && Size.X >= 0.f && Size.Y >= 0.f && Size.Z >= 0.f;
	}

	void WriteVector(FArchive& Ar, FVector V)
	{
		Ar << V.X << V.Y << V.Z;
	}

	FVector ReadVector(FArchive& Ar)
	{
		FVector V;
		Ar << V.X << V.Y << V.Z;
		return V;
	}

	// Every snapshot's bones, brought to Count: extra ones dropped, missing ones the identity.
	const FTransform& BoneOf(const FSocialGhostReplaySnapshot& Snapshot, int32 Bone)
	{
		return Snapshot.BoneTransforms.IsValidIndex(Bone) ? Snapshot.BoneTransforms[Bone] : FTransform::Identity;
	}

	// Checked before anything is allocated: a count of 1,000,000 strings at 4 bytes each passes
	// only if the archive can still hold 4,000,000 bytes. A negative count fails as well.
	bool ReadCount(FArchive& Ar, int32& Count, int32 Max, int64 MinBytesEach)
	{
		Ar << Count;
		return !Ar.IsError() && Count >= 0 && Count <= Max && Ar.CanHoldItems(Count, MinBytesEach);
	}
}

bool FSocialGhostReplay::Serialize(FArchive& Ar)
{
	if (Ar.IsLoading())
	{
		return Load(Ar);
	}
	Save(Ar);
	return !Ar.IsError();
}

void FSocialGhostReplay::Save(FArchive& Ar)
{
	int32 WrittenVersion = CurrentVersion;
	Ar << WrittenVersion;

	// The table precedes the snapshots in the stream, so the texts are collected in a pass of
	// their own before anything refers to them.
	FStringTable Strings;
	for (const FSocialGhostReplaySnapshot& Snapshot : Snapshots)
	{
		for (const FSocialGhostReplaySnapshotAttachedMesh& Mesh : Snapshot.AttachedMeshes)
		{
			Strings.Add(Mesh.MeshName);
			Strings.Add(Mesh.SocketName);
		}
	}
	int32 StringCount = Strings.Entries.Num();
	Ar << StringCount;
	for (FString& Entry : Strings.Entries)
	{
		Ar << Entry;
	}

	Ar << RoomId;
	int32 SnapshotCount = Snapshots.Num();
	Ar << SnapshotCount;
	// The first snapshot sets the bone count for the whole replay; BoneOf cuts or pads the others
	// to it.
	int32 BoneCount = Snapshots.IsEmpty() ? 0 : Snapshots[0].BoneTransforms.Num();
	Ar << BoneCount;
	int32 BoneNameCount = BoneNames.Num();
	Ar << BoneNameCount;
	for (FName& Name : BoneNames)
	{
		Ar << Name;
	}
	uint8 BiomeByte = static_cast<uint8>(Biome);
	Ar << BiomeByte;
	Ar << TimeOfDeath;
	uint8 CauseByte = static_cast<uint8>(CauseOfDeath);
	Ar << CauseByte;
	Ar << InventoryState.Money;
	// A null class is written as an empty name, which ResolveKnownClass turns back into null.
	FString MainWeaponName = ClassName(InventoryState.MainWeapon);
	FString SubWeaponName = ClassName(InventoryState.SubWeapon);
	Ar << MainWeaponName << SubWeaponName;
	int32 CurseCount = InventoryState.Curses.Num();
	Ar << CurseCount;
	for (const UClass* Curse : InventoryState.Curses)
	{
		FString CurseName = ClassName(Curse);
		Ar << CurseName;
	}

	for (const FSocialGhostReplaySnapshot& Snapshot : Snapshots)
	{
		double Timestamp = Snapshot.Timestamp;
		Ar << Timestamp;
		FQuat Rotation = Snapshot.RootTransform.GetRotation();
		Ar << Rotation.X << Rotation.Y << Rotation.Z << Rotation.W;
		WriteVector(Ar, Snapshot.RootTransform.GetTranslation());
		WriteVector(Ar, Snapshot.RootTransform.GetScale3D());
		uint16 Flags = Snapshot.Flags;
		float FloorOffset = Snapshot.FloorOffset;
		Ar << Flags << FloorOffset;
		int32 MeshCount = Snapshot.AttachedMeshes.Num();
		Ar << MeshCount;
		for (const FSocialGhostReplaySnapshotAttachedMesh& Mesh : Snapshot.AttachedMeshes)
		{
			int32 SocketIndex = Strings.IndexOf(Mesh.SocketName);
			int32 MeshIndex = Strings.IndexOf(Mesh.MeshName);
			int32 bSkeletal = Mesh.bSkeletalMesh ? 1 : 0;
			uint32 PackedRotation = SocialGhostReplayPacking::PackRotation(Mesh.Transform.GetRotation());
			uint32 PackedTranslation = SocialGhostReplayPacking::PackMeshTranslation(Mesh.Transform.GetTranslation());
			uint32 PackedScale = SocialGhostReplayPacking::PackMeshScale(Mesh.Transform.GetScale3D());
			Ar << SocketIndex << MeshIndex << bSkeletal << PackedRotation << PackedTranslation << PackedScale;
		}
	}

	// Each word is the XOR with the same bone's word one snapshot earlier: packed 0x12, 0x12, 0x13
	// is written as 0x12, 0x00, 0x01. A still bone gives zeros, which compress well; this needs
	// the loop to run bone by bone, not snapshot by snapshot.
	for (int32 Bone = 0; Bone < BoneCount; ++Bone)
	{
		uint32 Previous = 0;
		for (const FSocialGhostReplaySnapshot& Snapshot : Snapshots)
		{
			const uint32 Packed = SocialGhostReplayPacking::PackRotation(BoneOf(Snapshot, Bone).GetRotation());
			uint32 Word = Packed ^ Previous;
			Ar << Word;
			Previous = Packed;
		}
	}

	// Translations are packed relative to the box around them, so it must be complete before the
	// first is packed, and it is written ahead of the words because unpacking needs it.
	FBox Box(ForceInit);
	for (const FSocialGhostReplaySnapshot& Snapshot : Snapshots)
	{
		for (int32 Bone = 0; Bone < BoneCount; ++Bone)
		{
			Box += BoneOf(Snapshot, Bone).GetTranslation();
		}
	}
	// Without bones the box is invalid, and zeros are written so that Load's box check accepts
	// them.
	const FVector BoxMin = Box.IsValid ? Box.Min : FVector::ZeroVector;
	const FVector BoxSize = Box.IsValid ? Box.Max - Box.Min : FVector::ZeroVector;
	WriteVector(Ar, BoxMin);
	WriteVector(Ar, BoxSize);
	for (int32 Bone = 0; Bone < BoneCount; ++Bone)
	{
		uint32 Previous = 0;
		for (const FSocialGhostReplaySnapshot& Snapshot : Snapshots)
		{
			const uint32 Packed = SocialGhostReplayPacking::PackBoneTranslation(BoneOf(Snapshot, Bone).GetTranslation(), BoxMin, BoxSize);
			uint32 Word = Packed ^ Previous;
			Ar << Word;
			Previous = Packed;
		}
	}
}

bool FSocialGhostReplay::Load(FArchive& Ar)
{
	FSocialGhostReplay Read;
	Ar << Read.Version;
	if (Ar.IsError() || Read.Version != CurrentVersion)
	{
		return false;
	}
	int32 StringCount = 0;
	if (!ReadCount(Ar, StringCount, MaxStringTable, MinStringBytes))
	{
		return false;
	}
	TArray<FString> Strings;
	Strings.SetNum(StringCount);
	for (FString& Entry : Strings)
	{
		Ar << Entry;
	}
	Ar << Read.RoomId;
	int32 SnapshotCount = 0;
	int32 BoneCount = 0;
	Ar << SnapshotCount << BoneCount;
	// Each bone costs a snapshot two 4-byte words, one for rotation and one for translation. 100
	// snapshots of 50 bones thus need at least 100 * (58 + 400) = 45,800 bytes, tested before the
	// arrays are sized.
	if (Ar.IsError() || SnapshotCount < 0 || SnapshotCount > MaxSnapshots || BoneCount < 0 || BoneCount > MaxBones ||
		!Ar.CanHoldItems(SnapshotCount, MinSnapshotBytes + 8 * int64(BoneCount)))
	{
		return false;
	}
	int32 BoneNameCount = 0;
	if (!ReadCount(Ar, BoneNameCount, MaxBones, MinStringBytes))
	{
		return false;
	}
	Read.BoneNames.SetNum(BoneNameCount);
	for (FName& Name : Read.BoneNames)
	{
		Ar << Name;
	}
	uint8 BiomeByte = 0;
	uint8 CauseByte = 0;
	Ar << BiomeByte << Read.TimeOfDeath << CauseByte << Read.InventoryState.Money;
	if (Ar.IsError() || BiomeByte >= uint8(EBiome::COUNT) || CauseByte >= uint8(ESocialGhostCauseOfDeath::COUNT) || !std::isfinite(Read.TimeOfDeath))
	{
		return false;
	}
	Read.Biome = static_cast<EBiome>(BiomeByte);
	Read.CauseOfDeath = static_cast<ESocialGhostCauseOfDeath>(CauseByte);
	FString MainWeaponName;
	FString SubWeaponName;
	Ar << MainWeaponName << SubWeaponName;
	int32 CurseCount = 0;
	if (!ReadCount(Ar, CurseCount, MAX_int32, MinStringBytes))
	{
		return false;
	}
	Read.InventoryState.MainWeapon = ResolveKnownClass(MainWeaponName);
	Read.InventoryState.SubWeapon = ResolveKnownClass(SubWeaponName);
	Read.InventoryState.Curses.Reserve(CurseCount);
	// An unresolved curse stays as a null entry, so the number of curses survives. An archive
	// error ends the loop and is caught by the checks further on.
	for (int32 Index = 0; Index < CurseCount && !Ar.IsError(); ++Index)
	{
		FString CurseName;
		Ar << CurseName;
		Read.InventoryState.Curses.Add(ResolveKnownClass(CurseName));
	}

	// An index outside the table gives an empty name and does not fail the load.
	const auto StringAt = [&Strings](int32 Index) { return Strings.IsValidIndex(Index) ? Strings[Index] : FString(); };
	Read.Snapshots.SetNum(SnapshotCount);
	for (FSocialGhostReplaySnapshot& Snapshot : Read.Snapshots)
	{
		FQuat Rotation;
		Ar << Snapshot.Timestamp << Rotation.X << Rotation.Y << Rotation.Z << Rotation.W;
		const FVector Translation = ReadVector(Ar);
		const FVector Scale = ReadVector(Ar);
		int32 MeshCount = 0;
		Ar << Snapshot.Flags << Snapshot.FloorOffset;
		if (!ReadCount(Ar, MeshCount, MaxAttachedMeshes, AttachedMeshBytes))
		{
			return false;
		}
		// The summed test also turns down components that are finite one by one but overflow when
		// added.
		const bool bFinite = std::isfinite(Snapshot.Timestamp) && std::isfinite(Snapshot.FloorOffset) && !Rotation.ContainsNaN() && IsFinite(Translation) &&
			IsFinite(Scale) && std::isfinite(Rotation.X + Rotation.Y + Rotation.Z + Rotation.W);
		if (!bFinite)
		{
			return false;
		}
		Snapshot.RootTransform = FTransform(Rotation, Translation, Scale);
		Snapshot.AttachedMeshes.SetNum(MeshCount);
		for (FSocialGhostReplaySnapshotAttachedMesh& Mesh : Snapshot.AttachedMeshes)
		{
			int32 SocketIndex = 0;
			int32 MeshIndex = 0;
			int32 bSkeletal = 0;
			uint32 PackedRotation = 0;
			uint32 PackedTranslation = 0;
			uint32 PackedScale = 0;
			Ar << SocketIndex << MeshIndex << bSkeletal << PackedRotation << PackedTranslation << PackedScale;
			Mesh.SocketName = StringAt(SocketIndex);
			Mesh.MeshName = StringAt(MeshIndex);
			Mesh.bSkeletalMesh = bSkeletal != 0;
			Mesh.Transform = FTransform(SocialGhostReplayPacking::UnpackRotation(PackedRotation), SocialGhostReplayPacking::UnpackMeshTranslation(PackedTranslation),
				SocialGhostReplayPacking::UnpackMeshScale(PackedScale));
		}
		// The stream carries no bone scale, so loaded bones keep the identity's scale of 1.
		Snapshot.BoneTransforms.Init(FTransform::Identity, BoneCount);
	}
	// Asked again because the attached meshes have used up bytes since the first check. The int64
	// cast keeps the product from overflowing an int32.
	if (Ar.IsError() || !Ar.CanHoldItems(2 * int64(SnapshotCount) * BoneCount, 4))
	{
		return false;
	}

	for (int32 Bone = 0; Bone < BoneCount; ++Bone)
	{
		uint32 Previous = 0;
		for (FSocialGhostReplaySnapshot& Snapshot : Read.Snapshots)
		{
			uint32 Word = 0;
			Ar << Word;
			// Undoes the XOR of Save: the words 0x12, 0x00, 0x01 give 0x12, 0x12, 0x13 again.
			Previous ^= Word;
			Snapshot.BoneTransforms[Bone].SetRotation(SocialGhostReplayPacking::UnpackRotation(Previous));
		}
	}
	const FVector BoxMin = ReadVector(Ar);
	const FVector BoxSize = ReadVector(Ar);
	if (Ar.IsError() || !IsSaneBoneBox(BoxMin, BoxSize))
	{
		return false;
	}
	for (int32 Bone = 0; Bone < BoneCount; ++Bone)
	{
		uint32 Previous = 0;
		for (FSocialGhostReplaySnapshot& Snapshot : Read.Snapshots)
		{
			uint32 Word = 0;
			Ar << Word;
			Previous ^= Word;
			Snapshot.BoneTransforms[Bone].SetTranslation(SocialGhostReplayPacking::UnpackBoneTranslation(Previous, BoxMin, BoxSize));
		}
	}
	if (Ar.IsError())
	{
		return false;
	}
	// These two are not in the stream, so they are carried over before the whole object is
	// replaced. SetSerializedData relies on it: the bytes it stored before loading are still there
	// afterwards.
	Read.AccountId = MoveTemp(AccountId);
	Read.SerializedData = MoveTemp(SerializedData);
	*this = MoveTemp(Read);
	return true;
}

// Serialises and compresses on the first call and returns the kept bytes after that, so code that
// changes the replay must call InvalidateSerializedData. On failure the array is empty and the
// next call tries again.
const TArray<uint8>& FSocialGhostReplay::GetSerializedData()
{
	if (SerializedData.IsEmpty())
	{
		Version = CurrentVersion;
		TArray<uint8> Raw;
		FMemoryWriter Writer(Raw, true);
		if (!Serialize(Writer) || !UCorvainHelperLibrary::CompressBufferFast(Raw, SerializedData))
		{
			SerializedData.Empty();
		}
	}
	return SerializedData;
}

// The bytes are stored first, since a successful Load carries them into the new state and they
// then serve as the cache. On failure they are cleared, while the replay's other fields keep their
// old values.
bool FSocialGhostReplay::SetSerializedData(const TArray<uint8>& Bytes)
{
	SerializedData = Bytes;
	TArray<uint8> Raw;
	if (UCorvainHelperLibrary::UncompressBuffer(Bytes, Raw, MaxInflatedBytes))
	{
		FMemoryReader Reader(Raw, false);
		if (Serialize(Reader))
		{
			return true;
		}
	}
	SerializedData.Empty();
	return false;
}

// Data that cannot be inflated, or that inflates to less than the 4 bytes of the version number,
// reports the current version, so damage does not pass for a different version.
int32 FSocialGhostReplay::ReadVersion(const TArray<uint8>& Bytes)
{
	TArray<uint8> Raw;
	if (!UCorvainHelperLibrary::UncompressBuffer(Bytes, Raw, MaxInflatedBytes) || Raw.Num() < static_cast<int32>(sizeof(int32)))
	{
		return CurrentVersion;
	}
	FMemoryReader Reader(Raw, false);
	int32 Stated = CurrentVersion;
	Reader << Stated;
	return Stated;
}

double FSocialGhostReplay::GetLength() const
{
	return Snapshots.IsEmpty() ? 0.0 : Snapshots.Last().Timestamp - Snapshots[0].Timestamp;
}

// Measured to the first snapshot flagged dead: with a start at 4.0 and death at 12.5 it is 8.5.
// Without such a snapshot it is the full length.
double FSocialGhostReplay::GetLengthBeforeDeath() const
{
	if (Snapshots.IsEmpty())
	{
		return 0.0;
	}
	for (const FSocialGhostReplaySnapshot& Snapshot : Snapshots)
	{
		if ((Snapshot.Flags & FSocialGhostReplaySnapshot::FlagDead) != 0)
		{
			return Snapshot.Timestamp - Snapshots[0].Timestamp;
		}
	}
	return GetLength();
}

// Covers the root translations alone, not the reach of the bones. A replay without snapshots gives
// an invalid box.
FBox FSocialGhostReplay::GetArea() const
{
	FBox Area(ForceInit);
	for (const FSocialGhostReplaySnapshot& Snapshot : Snapshots)
	{
		Area += Snapshot.RootTransform.GetTranslation();
	}
	return Area;
}

FTransform FSocialGhostReplay::GetStartTransform() const
{
	return Snapshots.IsEmpty() ? FTransform::Identity : Snapshots[0].RootTransform;
}

int64 FSocialGhostReplay::GetCorpseId() const
{
	// A time beyond what an int64 holds (or none) names no second: 0, not undefined behaviour.
	if (!(std::fabs(TimeOfDeath) < 9.2e18))
	{
		return 0;
	}
	// Truncated toward zero: 1234.9 gives 1234, so two deaths within the same second share an id.
	return static_cast<int64>(TimeOfDeath);
}
