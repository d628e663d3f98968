/*
 * Checks how a ghost replay turns into bytes and back, from single 32-bit words up to a whole
 * recording. The packing tests fix the bits and the rounding of a word. Most replay tests start
 * from one small two-snapshot replay; those for damaged input write its raw form, patch bytes in
 * it, compress it and hand it to SetSerializedData, so the damage reaches the reader inside a
 * valid container. The patch offsets hold for the plain replay, whose string table is empty, and
 * must follow a change of the header. The last test lets a Python script decode the bytes and
 * compare them with JSON built beside the replay.
 */
#include "CoreMinimal.h"
#include "CorvainHelperLibrary.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Social/SocialGhostReplay.h"
#include "Game/Social/SocialGhostReplayPacking.h"
#include "Game/Weapons/PlayerWeapon.h"
#include "GameFramework/Actor.h"
#include "Serialization/MemoryReader.h"
#include "Serialization/MemoryWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include <unistd.h>

namespace
{
	FSocialGhostReplaySnapshotAttachedMesh MakeMesh(const TCHAR* Socket, const TCHAR* Mesh)
	{
		FSocialGhostReplaySnapshotAttachedMesh Attached;
		Attached.SocketName = Socket;
		Attached.MeshName = Mesh;
		Attached.bSkeletalMesh = true;
		Attached.Transform = FTransform(FQuat(0.f, 0.f, 0.70710677f, 0.70710677f), FVector(10.f, -20.f, 30.f), FVector(1.f, 1.f, 1.f));
		return Attached;
	}

	// Two snapshots of three bones: bone 0 still, bone 1 turning, bone 2 moving; one mesh each.
	FSocialGhostReplay MakeTwoSnapshotReplay()
	{
		FSocialGhostReplay Replay;
		// The id is 0x1234567803 and needs 37 bits, so a form that kept 32 of them would lose the
		// top.
		Replay.RoomId = (int64(0x12345678) << 8) | 3;
		// The fraction .75 is exact in a double, so the time read back can be compared for
		// equality, and the corpse id is the whole part.
		Replay.TimeOfDeath = 1767000000.75;
		Replay.CauseOfDeath = ESocialGhostCauseOfDeath::Bullet;
		Replay.Biome = EBiome::Swamp;
		Replay.InventoryState.Money = 250;
		Replay.InventoryState.MainWeapon = APlayerWeapon::StaticClass();
		// The null is an empty curse entry, which has to keep its place in the list through a
		// read.
		Replay.InventoryState.Curses = {UMetaModifierComponent::StaticClass(), nullptr};
		Replay.BoneNames = {TEXT("root"), TEXT("spine"), TEXT("hand_r")};
		for (int32 Index = 0; Index < 2; ++Index)
		{
			FSocialGhostReplaySnapshot Snapshot;
			Snapshot.Timestamp = 100.0 + Index * 0.5;
			Snapshot.RootTransform = FTransform(FQuat(0.f, 0.f, 0.38268343f, 0.92387953f), FVector(100.f * Index, 5.f, -3.f), FVector(1.f, 1.f, 1.f));
			Snapshot.FloorOffset = 12.5f;
			Snapshot.Flags = Index == 1 ? FSocialGhostReplaySnapshot::FlagDead : 0;
			// Bone 0 repeats its transform, which is what makes its second words zero; bone 2 goes
			// from (0, 0, 40) to (10, -5, 40).
			Snapshot.BoneTransforms = {FTransform(FQuat::Identity, FVector(0.f, 0.f, 90.f)),
				FTransform(FQuat(0.1f * Index, 0.2f, -0.3f, 0.9f).GetNormalized(), FVector(1.f, 2.f, 3.f)),
				FTransform(FQuat::Identity, FVector(10.f * Index, -5.f * Index, 40.f))};
			Snapshot.AttachedMeshes = {MakeMesh(TEXT("hand_r_socket"), TEXT("/Game/Weapons/Rifle"))};
			Replay.Snapshots.Add(Snapshot);
		}
		return Replay;
	}

	// Writes a copy, so the caller's replay and its cached bytes stay as they were. The result is
	// the form before compression, in which fields can be found by offset.
	TArray<uint8> RawForm(FSocialGhostReplay Replay)
	{
		TArray<uint8> Raw;
		FMemoryWriter Writer(Raw, true);
		EXPECT_TRUE(Replay.Serialize(Writer));
		return Raw;
	}

	// Puts raw bytes into the container SetSerializedData opens. Patching comes before this step;
	// in the compressed bytes the offsets would mean nothing.
	TArray<uint8> Pack(const TArray<uint8>& Raw)
	{
		TArray<uint8> Packed;
		EXPECT_TRUE(UCorvainHelperLibrary::CompressBuffer(Raw, Packed));
		return Packed;
	}

	// Overwrites sizeof(T) bytes, so Value must have the field's own type: int32 for a count,
	// uint8 for an enumeration. memcpy copes with unaligned fields, such as the count at 50.
	// Offset is not checked and must leave room for T.
	template <typename T>
	void Patch(TArray<uint8>& Raw, int32 Offset, T Value)
	{
		std::memcpy(Raw.GetData() + Offset, &Value, sizeof(T));
	}

	// A replay without bone names or meshes: its header fields sit at fixed places.
	FSocialGhostReplay MakePlainReplay()
	{
		// The bones themselves stay: their count is written apart from their names, so BoneCountAt
		// still holds 3.
		FSocialGhostReplay Replay = MakeTwoSnapshotReplay();
		Replay.BoneNames.Empty();
		Replay.InventoryState = FSocialGhostInventoryState();
		for (FSocialGhostReplaySnapshot& Snapshot : Replay.Snapshots)
		{
			Snapshot.AttachedMeshes.Empty();
		}
		return Replay;
	}
	// Offsets in the plain replay's raw form.
	constexpr int32 StringCountAt = 4;
	// The string table is just its count at 4, so the 8-byte room id sits at 8 and the snapshot
	// count at 16.
	constexpr int32 SnapshotCountAt = 16;
	constexpr int32 BoneCountAt = 20;
	constexpr int32 BoneNameCountAt = 24;
	constexpr int32 BiomeAt = 28;
	constexpr int32 CauseAt = 37;
	// From the biome at 28: one byte of it and 8 of the time of death lead to the cause at 37,
	// then its one byte, 4 of money and two empty weapon names of 4 each give 50.
	constexpr int32 CurseCountAt = 50;
	constexpr int32 FirstTimestampAt = 54;
	// Past the timestamp (8), the root's ten floats (40), the flags (2) and the floor offset (4):
	// 54 + 54 = 108.
	constexpr int32 FirstMeshCountAt = FirstTimestampAt + 8 + 40 + 2 + 4;
}

TEST(FSocialGhostReplayPacking, RotationWordsFollowTheTable)
{
	using namespace SocialGhostReplayPacking;
	// Its W is negative. q and -q are the same turn, and the word has no field for W, which is
	// rebuilt as positive, so the packer has to negate the whole quaternion first.
	const FQuat Turned = FQuat(0.2f, -0.4f, 0.1f, -0.8888194f);
	EXPECT_EQ(PackRotation(Turned), PackRotation(FQuat(-Turned.X, -Turned.Y, -Turned.Z, -Turned.W))) << "W < 0 and its negation";
	// X has the top 11 bits, Y the next 11 and Z the low 10. Zero is the code 1023 or 511, and Z
	// adds 511 times its value: 0.7071 gives 511 + 361 = 872.
	const uint32 IdentityWord = (1023u << 21) | (1023u << 10) | 511u;
	EXPECT_EQ(PackRotation(FQuat::Identity), IdentityWord);
	EXPECT_EQ(PackRotation(FQuat(0.f, 0.f, 0.f, 0.f)), IdentityWord) << "a zero-length quaternion is the identity";
	EXPECT_EQ(PackRotation(FQuat(NAN, 0.f, 0.f, 1.f)), IdentityWord);
	// An unnormalised quaternion is normalised first: (0, 0, 2, 2) is (0, 0, 0.7071, 0.7071).
	EXPECT_EQ(PackRotation(FQuat(0.f, 0.f, 2.f, 2.f)), (1023u << 21) | (1023u << 10) | uint32(511 + int32(511.f * 0.70710677f)));

	const FQuat Decoded = UnpackRotation(PackRotation(Turned));
	const FQuat Want = FQuat(-Turned.X, -Turned.Y, -Turned.Z, -Turned.W).GetNormalized();
	EXPECT_NEAR(Decoded.X, Want.X, 1.f / 1023.f);
	EXPECT_NEAR(Decoded.Y, Want.Y, 1.f / 1023.f);
	EXPECT_NEAR(Decoded.Z, Want.Z, 1.f / 511.f);
	// W is worked out from the other three, so their rounding adds up in it and its tolerance is
	// wider.
	EXPECT_NEAR(Decoded.W, Want.W, 0.01f);
	// Fields whose squares pass 1 rebuild W as 0.
	EXPECT_EQ(UnpackRotation((2046u << 21) | (2046u << 10) | 511u).W, 0.f);
}

TEST(FSocialGhostReplayPacking, TranslationsAndScalesDecodeWithinAStep)
{
	using namespace SocialGhostReplayPacking;
	struct FCase
	{
		FVector Value;
		float Step;
	};
	for (const FCase& Case : {FCase{FVector(0.f), 2.f}, FCase{FVector(-1499.f, 499.f, -3.f), 2.f}, FCase{FVector(321.f, -777.f, 12.f), 2.f}})
	{
		const FVector Got = UnpackMeshTranslation(PackMeshTranslation(Case.Value));
		EXPECT_TRUE(Got.Equals(Case.Value, Case.Step)) << *Case.Value.ToString() << " -> " << *Got.ToString();
	}
	// Beyond the range the word stays the field's edge instead of spilling into its neighbour.
	EXPECT_EQ(PackMeshTranslation(FVector(0.f, 0.f, 1.e6f)) >> 21, 2047u);
	// The low 21 bits are X and Y, which a clamped Z must leave as they are for a zero vector.
	EXPECT_EQ(PackMeshTranslation(FVector(0.f, 0.f, 1.e6f)) & 0x1FFFFF, PackMeshTranslation(FVector(0.f)) & 0x1FFFFF);
	EXPECT_TRUE(UnpackMeshScale(PackMeshScale(FVector(1.f, 2.f, 0.5f))).Equals(FVector(1.f, 2.f, 0.5f), 0.02f));

	const FVector Min(-10.f, 0.f, 5.f);
	// Z has no extent, so a fraction of the box would divide by zero on that axis.
	const FVector Size(20.f, 100.f, 0.f);
	const FVector Bone(3.f, 50.f, 5.f);
	const uint32 Word = PackBoneTranslation(Bone, Min, Size);
	EXPECT_EQ(Word >> 21, 1023u) << "an axis of no extent codes to the minimum";
	// The widest step is Y's: 100 units over 1023 codes, about 0.1. X has 20 units over 511 codes,
	// about 0.04.
	EXPECT_TRUE(UnpackBoneTranslation(Word, Min, Size).Equals(Bone, 100.f / 1023.f + 1e-3f));
	// X = 10 is the far side of the box: 511 for the minimum plus 511 for the whole extent is
	// 1022.
	EXPECT_EQ(PackBoneTranslation(Min + Size, Min, Size) & 0x3FF, 1022u) << "the upper half of the field only";
	// Codes a writer never makes read as the nearer corner: a decoded bone stays in its box.
	EXPECT_EQ(UnpackBoneTranslation(0u, Min, Size), Min);
	// All ones are the codes 2047, 2047 and 1023, one above the highest that is written in each
	// field; taken as they stand they would lie just outside the box.
	EXPECT_EQ(UnpackBoneTranslation(0xFFFFFFFFu, Min, Size), Min + Size);
}

TEST(FSocialGhostReplay, ATwoSnapshotReplayReadsBackWithinTheStepsAndWritesTheSameBytes)
{
	FSocialGhostReplay Replay = MakeTwoSnapshotReplay();
	const TArray<uint8> Bytes = Replay.GetSerializedData();
	ASSERT_FALSE(Bytes.IsEmpty());
	EXPECT_EQ(Replay.Version, FSocialGhostReplay::CurrentVersion);

	FSocialGhostReplay Read;
	// Set before the read: a reader that reset the whole replay would wipe it.
	Read.AccountId = TEXT("kept");
	ASSERT_TRUE(Read.SetSerializedData(Bytes));
	EXPECT_EQ(Read.AccountId, TEXT("kept")) << "not part of the byte form";
	EXPECT_EQ(Read.RoomId, Replay.RoomId);
	EXPECT_EQ(Read.TimeOfDeath, Replay.TimeOfDeath);
	EXPECT_EQ(Read.CauseOfDeath, ESocialGhostCauseOfDeath::Bullet);
	EXPECT_EQ(Read.Biome, EBiome::Swamp);
	EXPECT_EQ(Read.BoneNames, Replay.BoneNames);
	EXPECT_EQ(Read.InventoryState, Replay.InventoryState) << "known classes resolve; an empty curse entry stays";
	ASSERT_EQ(Read.Snapshots.Num(), 2);
	for (int32 Index = 0; Index < 2; ++Index)
	{
		const FSocialGhostReplaySnapshot& Got = Read.Snapshots[Index];
		const FSocialGhostReplaySnapshot& Want = Replay.Snapshots[Index];
		EXPECT_EQ(Got.Timestamp, Want.Timestamp);
		EXPECT_EQ(Got.Flags, Want.Flags);
		EXPECT_EQ(Got.FloorOffset, Want.FloorOffset);
		// A tolerance of 0: the root is not packed into words as the bones are, so it must come
		// back exactly.
		EXPECT_TRUE(Got.RootTransform.Equals(Want.RootTransform, 0.f));
		ASSERT_EQ(Got.AttachedMeshes.Num(), 1);
		EXPECT_EQ(Got.AttachedMeshes[0].SocketName, TEXT("hand_r_socket"));
		EXPECT_EQ(Got.AttachedMeshes[0].MeshName, TEXT("/Game/Weapons/Rifle"));
		EXPECT_TRUE(Got.AttachedMeshes[0].bSkeletalMesh);
		EXPECT_TRUE(Got.AttachedMeshes[0].Transform.GetTranslation().Equals(Want.AttachedMeshes[0].Transform.GetTranslation(), 2.f));
		ASSERT_EQ(Got.BoneTransforms.Num(), 3);
		for (int32 Bone = 0; Bone < 3; ++Bone)
		{
			EXPECT_TRUE(Got.BoneTransforms[Bone].GetTranslation().Equals(Want.BoneTransforms[Bone].GetTranslation(), 10.f / 511.f + 1e-3f)) << Bone;
			EXPECT_TRUE(Got.BoneTransforms[Bone].GetRotation().Equals(Want.BoneTransforms[Bone].GetRotation(), 0.01f)) << Bone;
			// A bone has a rotation word and a translation word, so its scale is not carried and
			// reads as 1.
			EXPECT_EQ(Got.BoneTransforms[Bone].GetScale3D(), FVector(1.f)) << Bone;
		}
	}
	// The decoded values are rounded, and packing them again could give other words.
	EXPECT_EQ(Read.GetSerializedData(), Bytes) << "a replay read from bytes keeps them";
	EXPECT_DOUBLE_EQ(Read.GetLength(), 0.5);
	// The snapshot flagged dead is the second, at 100.5, so the time before death is 100.5 - 100.0
	// as well.
	EXPECT_DOUBLE_EQ(Read.GetLengthBeforeDeath(), 0.5);
	EXPECT_EQ(Read.GetCorpseId(), 1767000000);
	EXPECT_EQ(Read.GetArea(), FBox(FVector(0.f, 5.f, -3.f), FVector(100.f, 5.f, -3.f)));
}

TEST(FSocialGhostReplay, StillBonesWriteZeroWordsAndEachNameOnceWhateverItsCase)
{
	FSocialGhostReplay Replay = MakeTwoSnapshotReplay();
	// These names differ from the first mesh's in case alone, so they must share its two table
	// entries. Bone names and classes are not in the table's count; the header holds them itself.
	Replay.Snapshots[1].AttachedMeshes.Add(MakeMesh(TEXT("HAND_R_SOCKET"), TEXT("/game/weapons/rifle")));
	const TArray<uint8> Raw = RawForm(Replay);
	int32 StringCount = 0;
	std::memcpy(&StringCount, Raw.GetData() + StringCountAt, 4);
	EXPECT_EQ(StringCount, 2) << "mesh and socket once each";

	// The end of the form: bone translation words (3 bones x 2 snapshots), before them the box,
	// before it the rotation words. Bone 0 is still, so its second word is zero in both streams.
	const auto WordAt = [&Raw](int32 FromEnd) {
		uint32 Word = 0;
		std::memcpy(&Word, Raw.GetData() + Raw.Num() - 4 * FromEnd, 4);
		return Word;
	};
	// The words run bone by bone, two snapshots each, so bone 0's second translation word is fifth
	// from the end. Six box floats and six rotation words come before the translations, which puts
	// its second rotation word at 6 + 6 + 6 - 1 = 17 from the end.
	const int32 TranslationWords = 6;
	EXPECT_EQ(WordAt(TranslationWords - 1), 0u) << "bone 0's second translation word";
	EXPECT_EQ(WordAt(TranslationWords + 6 + 6 - 1), 0u) << "bone 0's second rotation word";
	EXPECT_NE(WordAt(2), 0u) << "bone 2 moves";
}

TEST(FSocialGhostReplay, AnEmptyReplayWritesItsCountsAndTheBoxAndReadsBackEmpty)
{
	FSocialGhostReplay Empty;
	Empty.RoomId = 9;
	// 78 bytes: the 54 that also precede the plain replay's first snapshot, and 24 of the box,
	// which is written even without bones.
	const TArray<uint8> Raw = RawForm(Empty);
	// Version, table, room, N, B, names, biome, time, cause, money, two weapons, curses, box.
	EXPECT_EQ(Raw.Num(), 4 + 4 + 8 + 4 + 4 + 4 + 1 + 8 + 1 + 4 + 4 + 4 + 4 + 24);
	// The target starts full, so empty arrays afterwards show that the read replaces them and does
	// not add to them.
	FSocialGhostReplay Read = MakeTwoSnapshotReplay();
	ASSERT_TRUE(Read.SetSerializedData(Pack(Raw)));
	EXPECT_TRUE(Read.Snapshots.IsEmpty());
	EXPECT_TRUE(Read.BoneNames.IsEmpty());
	EXPECT_EQ(Read.RoomId, 9);
	EXPECT_EQ(Read.GetLength(), 0.0);
	EXPECT_TRUE(Read.GetStartTransform().Equals(FTransform::Identity, 0.f));
}

TEST(FSocialGhostReplay, SnapshotsWithFewerOrMoreBonesThanTheFirstAreBroughtToItsCount)
{
	FSocialGhostReplay Replay = MakeTwoSnapshotReplay();
	// The form has one bone count for the recording, taken from the first snapshot, here 3. Bones
	// 1 and 2 of the second snapshot are now missing and have to be filled in, with no turn.
	Replay.Snapshots[1].BoneTransforms.SetNum(1);
	FSocialGhostReplay Read;
	ASSERT_TRUE(Read.SetSerializedData(Replay.GetSerializedData()));
	ASSERT_EQ(Read.Snapshots[1].BoneTransforms.Num(), 3);
	EXPECT_TRUE(Read.Snapshots[1].BoneTransforms[2].GetRotation().Equals(FQuat::Identity, 0.01f));
}

// Replays are other players' data: anything the form never produces fails the read, and the
// target replay stays as it was.
TEST(FSocialGhostReplay, BytesTheFormNeverProducesAreRefused)
{
	const TArray<uint8> Plain = RawForm(MakePlainReplay());
	TArray<uint8> WithMesh = RawForm(MakeTwoSnapshotReplay());
	struct FCase
	{
		const char* Name;
		TFunction<TArray<uint8>()> Make;
	};
	// The form ends with the bone box (six floats) and three bones' two translation words.
	const auto Patched = [&Plain](int32 Offset, auto Value) {
		TArray<uint8> Raw = Plain;
		Patch(Raw, Offset, Value);
		return Raw;
	};
	// From the end, the translation words take 3 * 2 * 4 = 24 bytes and the box before them
	// another 24, so Num - 48 is the X of its minimum and Num - 36 the X of its size. A huge count
	// has to be refused before room is made for it. The cut at 10 bytes leaves the version, the
	// table's count and half of the first string's length.
	const FCase Cases[] = {
		{"version 10", [&] { return Patched(0, int32(10)); }},
		{"a negative string table", [&] { return Patched(StringCountAt, int32(-1)); }},
		{"a string table the bytes cannot hold", [&] { return Patched(StringCountAt, int32(0x7FFFFFFF)); }},
		{"a negative snapshot count", [&] { return Patched(SnapshotCountAt, int32(-2)); }},
		{"more snapshots than the cap", [&] { return Patched(SnapshotCountAt, int32(FSocialGhostReplay::MaxSnapshots + 1)); }},
		{"more snapshots than the bytes hold", [&] { return Patched(SnapshotCountAt, int32(3)); }},
		{"more bones than the cap", [&] { return Patched(BoneCountAt, int32(FSocialGhostReplay::MaxBones + 1)); }},
		{"a negative bone count", [&] { return Patched(BoneCountAt, int32(-1)); }},
		{"bone names the bytes cannot hold", [&] { return Patched(BoneNameCountAt, int32(1 << 30)); }},
		{"a biome outside the enumeration", [&] { return Patched(BiomeAt, uint8(EBiome::COUNT)); }},
		{"a cause of death outside the enumeration", [&] { return Patched(CauseAt, uint8(7)); }},
		{"curses the bytes cannot hold", [&] { return Patched(CurseCountAt, int32(0x40000000)); }},
		{"a timestamp that is not a number", [&] { return Patched(FirstTimestampAt, double(NAN)); }},
		{"more attached meshes than the cap", [&] { return Patched(FirstMeshCountAt, int32(FSocialGhostReplay::MaxAttachedMeshes + 1)); }},
		{"a negative attached-mesh count", [&] { return Patched(FirstMeshCountAt, int32(-1)); }},
		{"a bone box of negative extent", [&] { return Patched(Plain.Num() - 6 * 4 - 3 * 4, float(-1.f)); }},
		{"a bone box whose far corner is no number", [&] {
			 // Either number is finite alone, but 3e38 + 3e38 passes the largest float, about
			 // 3.4e38, so the far corner is infinite.
			 TArray<uint8> Raw = Patched(Plain.Num() - 6 * 4 - 3 * 4, float(3.e38f));
			 Patch(Raw, Plain.Num() - 6 * 4 - 6 * 4, float(3.e38f));
			 return Raw;
		 }},
		{"a bone box at no number", [&] { return Patched(Plain.Num() - 6 * 4 - 6 * 4, float(NAN)); }},
		{"a form cut short", [&] { return TArray<uint8>(Plain.GetData(), Plain.Num() - 1); }},
		{"a form cut in its table", [&] { return TArray<uint8>(WithMesh.GetData(), 10); }},
	};
	for (const FCase& Case : Cases)
	{
		// A filled target: a field overwritten before the refusal shows in the comparison below.
		FSocialGhostReplay Target = MakeTwoSnapshotReplay();
		const TArray<uint8> Before = RawForm(Target);
		EXPECT_FALSE(Target.SetSerializedData(Pack(Case.Make()))) << Case.Name;
		// Refused bytes must not stay as the cached form, or a later GetSerializedData could hand
		// them on. RawForm worked on a copy and so filled no cache here.
		EXPECT_TRUE(Target.GetCachedSerializedData().IsEmpty()) << Case.Name;
		EXPECT_EQ(RawForm(Target), Before) << Case.Name << ": the replay changed";
	}

	FSocialGhostReplay Target;
	EXPECT_FALSE(Target.SetSerializedData({1, 2, 3})) << "no container";
}

TEST(FSocialGhostReplay, AContainerThatInflatesPastAMebibyteIsRefusedBeforeInflating)
{
	TArray<uint8> Raw = RawForm(MakePlainReplay());
	// Zeros compress to very little, so it is the inflated size that breaks the limit, by the
	// length of the real form.
	Raw.AddZeroed(FSocialGhostReplay::MaxInflatedBytes);
	FSocialGhostReplay Target;
	EXPECT_FALSE(Target.SetSerializedData(Pack(Raw)));
	// Exactly the limit, which is still allowed. The cut takes zeros off the end and leaves the
	// form whole at the front.
	Raw.SetNum(FSocialGhostReplay::MaxInflatedBytes);
	EXPECT_TRUE(Target.SetSerializedData(Pack(Raw))) << "trailing bytes within the cap are read past";
}

TEST(FSocialGhostReplay, NamesOutsideTheTableOrOfUnknownClassesReadAsEmpty)
{
	FSocialGhostReplay Replay = MakeTwoSnapshotReplay();
	Replay.InventoryState.MainWeapon = AActor::StaticClass();
	Replay.InventoryState.SubWeapon = nullptr;
	TArray<uint8> Raw = RawForm(Replay);
	// The first mesh record's socket index sits right after the first snapshot's mesh count.
	int32 TableBytes = 4;
	// A string is a 4-byte length, its characters and a closing zero: 4 + 19 + 1 = 24 and 4 + 13 +
	// 1 = 18, so with its count the table takes 46 bytes.
	for (const TCHAR* Text : {TEXT("/Game/Weapons/Rifle"), TEXT("hand_r_socket")})
	{
		TableBytes += 4 + FCString::Strlen(Text) + 1;
	}
	const int32 BoneNameBytes = (4 + 5) + (4 + 6) + (4 + 7);
	// In order: Actor with its zero (4 + 6), the empty sub weapon, the curse count, the one
	// curse's class name, and the empty curse.
	const int32 WeaponBytes = (4 + 6) + 4 + 4 + (4 + UMetaModifierComponent::StaticClass()->GetName().Len() + 1) + 4;
	const int32 MeshCountAt = 4 + TableBytes + 8 + 4 + 4 + 4 + BoneNameBytes + 1 + 8 + 1 + 4 + WeaponBytes + 8 + 40 + 2 + 4;
	int32 MeshCount = 0;
	std::memcpy(&MeshCount, Raw.GetData() + MeshCountAt, 4);
	// Guards the patches: if the form changed, they would land in some other field and the test
	// would prove nothing.
	ASSERT_EQ(MeshCount, 1) << "offset arithmetic";
	// The table has two entries, so 99 lies past its end and -5 before its start. Such an index
	// empties the name but does not fail the read.
	Patch(Raw, MeshCountAt + 4, int32(99));
	Patch(Raw, MeshCountAt + 8, int32(-5));
	FSocialGhostReplay Read;
	ASSERT_TRUE(Read.SetSerializedData(Pack(Raw)));
	EXPECT_EQ(Read.Snapshots[0].AttachedMeshes[0].SocketName, FString());
	EXPECT_EQ(Read.Snapshots[0].AttachedMeshes[0].MeshName, FString());
	EXPECT_EQ(Read.InventoryState.MainWeapon, nullptr) << "an actor class that is no weapon, loot or modifier";
}

TEST(FSocialGhostReplay, ACorpseIdIsTheWholeSecondOfTheDeath)
{
	struct FCase
	{
		double Time;
		int64 Id;
	};
	// The time is cut toward zero, so -2.5 gives -2 where rounding down would give -3. NaN and
	// 1e300 do not fit an int64, and converting them is undefined in C++, so they have to be
	// caught first.
	for (const FCase& Case : {FCase{1767000000.999, 1767000000}, FCase{-2.5, -2}, FCase{NAN, 0}, FCase{1e300, 0}})
	{
		FSocialGhostReplay Replay;
		Replay.TimeOfDeath = Case.Time;
		EXPECT_EQ(Replay.GetCorpseId(), Case.Id) << Case.Time;
	}
}

// The form checked by a reader written from its description in Python, over a 4 s recording
// of 100 bones at 30 samples a second.
TEST(FSocialGhostReplay, AnOutsideReaderDecodesAFourSecondReplayToTheSameSnapshots)
{
	FSocialGhostReplay Replay = MakeTwoSnapshotReplay();
	Replay.Snapshots.Empty();
	Replay.BoneNames.Empty();
	constexpr int32 Bones = 100;
	for (int32 Bone = 0; Bone < Bones; ++Bone)
	{
		// Names of their own: a name keeps the case it was first made with in the process.
		Replay.BoneNames.Add(FName(*FString::Printf(TEXT("replaybone_%02d"), Bone)));
	}
	// The JSON is built from the input values, not from a replay read back, so an error shared by
	// this writer and its own reader still shows.
	std::string Json = "{\"room_id\": " + std::to_string(Replay.RoomId) + ", \"time_of_death\": 1767000000.75, \"bone_names\": [";
	for (int32 Bone = 0; Bone < Bones; ++Bone)
	{
		Json += (Bone ? ", \"replaybone_" : "\"replaybone_") + std::string(Bone < 10 ? "0" : "") + std::to_string(Bone) + "\"";
	}
	Json += "], \"snapshots\": [";
	char Buffer[256];
	for (int32 Index = 0; Index < 120; ++Index)
	{
		const float T = Index / 30.f;
		FSocialGhostReplaySnapshot Snapshot;
		Snapshot.Timestamp = 50.0 + Index / 30.0;
		Snapshot.RootTransform = FTransform(FQuat(FVector(0.f, 0.f, 1.f), T), FVector(300.f * T, 20.f, 0.f), FVector(1.f));
		Snapshot.FloorOffset = 0.25f * Index;
		Snapshot.Flags = Index >= 100 ? FSocialGhostReplaySnapshot::FlagDead : 0;
		Snapshot.AttachedMeshes = {MakeMesh(TEXT("hand_r"), TEXT("/Game/Rifle"))};
		Json += Index ? ", " : "";
		// 17 digits bring a double back exactly and 9 a float, so the text adds no error of its
		// own.
		std::snprintf(Buffer, sizeof(Buffer), "{\"timestamp\": %.17g, \"flags\": %d, \"floor\": %.9g, \"root\": [", Snapshot.Timestamp, Snapshot.Flags,
			Snapshot.FloorOffset);
		Json += Buffer;
		const FTransform& Root = Snapshot.RootTransform;
		std::snprintf(Buffer, sizeof(Buffer), "%.9g, %.9g, %.9g, %.9g, %.9g, %.9g, %.9g, 1, 1, 1], ", Root.GetRotation().X, Root.GetRotation().Y,
			Root.GetRotation().Z, Root.GetRotation().W, Root.GetTranslation().X, Root.GetTranslation().Y, Root.GetTranslation().Z);
		Json += Buffer;
		Json += "\"meshes\": [{\"socket\": \"hand_r\", \"mesh\": \"/Game/Rifle\", \"skeletal\": true, \"rotation\": [0, 0, 0.70710677, 0.70710677], "
				"\"translation\": [10, -20, 30]}], \"bones\": [";
		for (int32 Bone = 0; Bone < Bones; ++Bone)
		{
			// Every third bone gets -q, the same turn with the other sign, so the packer's
			// negation is exercised. Bones whose number divides by 7 keep their rotation through
			// the recording.
			const FQuat Rotation = FQuat(FVector(1.f, 0.5f, 0.25f).GetSafeNormal(), 0.05f * Bone + T * (Bone % 7)) * (Bone % 3 == 0 ? -1.f : 1.f);
			const FVector Translation(Bone * 1.5f, 10.f * std::sin(T + Bone), Bone % 5 == 0 ? 7.f : 40.f * T);
			Snapshot.BoneTransforms.Add(FTransform(Rotation, Translation));
			std::snprintf(Buffer, sizeof(Buffer), "%s[%.9g, %.9g, %.9g, %.9g, %.9g, %.9g, %.9g]", Bone ? ", " : "", Rotation.X, Rotation.Y, Rotation.Z,
				Rotation.W, Translation.X, Translation.Y, Translation.Z);
			Json += Buffer;
		}
		Json += "]}";
		Replay.Snapshots.Add(Snapshot);
	}
	Json += "]}";

	// The process id keeps runs at the same time from writing over each other's files.
	const std::string Base = std::string(::testing::TempDir()) + "ghost_replay_" + std::to_string(getpid());
	const TArray<uint8>& Bytes = Replay.GetSerializedData();
	// The stream is a temporary that closes at the end of the statement, so the file is complete
	// before the script starts.
	std::ofstream(Base + ".bin", std::ios::binary).write(reinterpret_cast<const char*>(Bytes.GetData()), Bytes.Num());
	std::ofstream(Base + ".json") << Json;
	const std::string Command =
		std::string("python3 \"") + QUILLARK_SOURCE_DIR + "/Tests/Quillark/Social/replay_reader.py\" \"" + Base + ".bin\" \"" + Base + ".json\"";
	// The script's verdict is its exit code. EXPECT lets the test go on after a failure, so both
	// files are still removed.
	EXPECT_EQ(std::system(Command.c_str()), 0) << Command;
	std::remove((Base + ".bin").c_str());
	std::remove((Base + ".json").c_str());
}
