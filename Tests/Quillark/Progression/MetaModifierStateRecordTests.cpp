/*
 * Checks that a modifier's SerializeState reads and writes its saved record exactly, and leaves
 * the modifier alone when the record is bad. Fixture bytes go through Read into a fresh modifier,
 * and Write turns a modifier back into bytes, so both directions run the same SerializeState.
 * SetGoldenValues has to agree with the V8 fixture, because one test compares the written bytes
 * with that file. The damage tests patch a copy of the fixture at fixed byte offsets, so they
 * depend on the order and size of the record's fields.
 */
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Components/MetaModifierTypes.h"
#include "Misc/FileHelper.h"
#include "Serialization/MemoryReader.h"
#include "Serialization/MemoryWriter.h"
#include "gtest/gtest.h"

namespace
{
	const FString FixtureFolder = FString(QUILLARK_SOURCE_DIR) / TEXT("Tests/Quillark/Progression/Fixtures");

	TArray<uint8> LoadFixture(const TCHAR* Name)
	{
		TArray<uint8> Bytes;
		// A failed load marks the test as failed but doesn't stop it, since the fatal ASSERT form
		// can't be used in a function that returns a value. The caller then goes on with the array
		// as it is.
		EXPECT_TRUE(FFileHelper::LoadFileToArray(Bytes, *(FixtureFolder / Name))) << Name;
		return Bytes;
	}

	// The values the golden script writes, set on a modifier.
	void SetGoldenValues(UMetaModifierComponent& M)
	{
		M.ActivationsUntilRemoved = 3;
		M.ConnectCounter = 2;
		M.DisconnectCounter = 1;
		// The seven counters get 2 to 8 in this order, so KillsUntilRemoved, at index 5, gets 7.
		// Each value differs from its neighbours, so two swapped fields would change the bytes.
		int32* Ints[] = {&M.ActiveReloadsUntilRemoved, &M.DamageCountUntilRemoved, &M.BoughtItemsUntilRemoved, &M.KeysUsedUntilRemoved,
			&M.KeysCollectedUntilRemoved, &M.KillsUntilRemoved, &M.BossKillsUntilRemoved};
		for (int32 Index = 0; Index < static_cast<int32>(UE_ARRAY_COUNT(Ints)); ++Index)
		{
			*Ints[Index] = Index + 2;
		}
		M.DamageReceivedUntilRemoved = 9.5f;
		M.ItemsCollectedUntilRemoved = 10;
		M.CriticalHitsUntilRemoved = 11;
		M.GunUpgradesUntilRemoved = 12;
		M.HealthSacrificedUntilRemoved = 13.5f;
		M.SanityGainedUntilRemoved = 14.5f;
		M.MaxHealthUpgradeAmountUntilRemoved = 15;
		M.ConsumeItemsUntilRemoved = 16;
		M.InteractsUntilRemoved = 17;
		M.PerfectDodgesUntilRemoved = 18;
		M.SimultaneousKillsUntilRemoved = 19;
		M.SelectedDisabledMetaModifier = TEXT("MM_Disabled");
		M.ModsCollectedUntilRemoved = 21;
		M.EventAActivationsUntilRemoved = 22;
		M.EventBActivationsUntilRemoved = 23;
		M.ExtraLives = 24;
		M.ExtraLifeGuid = FGuid(0x11111111, 0x22222222, 0x33333333, 0x44444444);
		M.bExtraLifeTransform = true;
		M.ExtraLifeTransform = FTransform(FQuat::Identity, FVector(100.f, 200.f, 300.f), FVector(1.f, 2.f, 1.f));
		M.ExtraLifeBiome = static_cast<EBiome>(3);
		M.bExtraLifeObjectComponentRequired = true;
		M.ModifierLifetime = 30.5f;
		M.VisualActorDynamicPlacement = TEXT("Socket_Back");
		M.ClarityUntilRemoved = 32.5f;
		M.CurrentLowHealthMode = 1;
		M.CurseConditionOriginalValue = 34;
	}

	TArray<uint8> Write(UMetaModifierComponent& M)
	{
		TArray<uint8> Bytes;
		FMemoryWriter Writer(Bytes, false);
		M.SerializeState(Writer);
		return Bytes;
	}

	bool Read(UMetaModifierComponent& M, const TArray<uint8>& Bytes)
	{
		FMemoryReader Reader(Bytes, false);
		M.SerializeState(Reader);
		// SerializeState reports a rejected record through the archive's error flag, so the flag
		// is read only after the call.
		return !Reader.IsError();
	}

	// Overwrites four existing bytes, lowest byte first: 0x7fc00000 becomes 00 00 c0 7f. The array
	// isn't grown, so Offset + 3 must be a valid index.
	void PutU32(TArray<uint8>& Bytes, int32 Offset, uint32 Value)
	{
		for (int32 Index = 0; Index < 4; ++Index)
		{
			Bytes[Offset + Index] = static_cast<uint8>(Value >> (8 * Index));
		}
	}

	// Every field of the record, as text, for comparing two modifiers at once.
	FString RecordText(UMetaModifierComponent& M)
	{
		FString Text;
		for (const uint8 Byte : Write(M))
		{
			Text += FString::Printf(TEXT("%02x"), Byte);
		}
		// Two equal texts prove only that the serialized fields match; a field that SerializeState
		// doesn't write would go unnoticed.
		return Text;
	}
}

// The independent script's record restores every field; the modifier writes the same bytes back.
TEST(MetaModifierStateRecordTest, TheGoldenRecordRestoresEveryFieldAndIsWrittenByteForByte)
{
	const TArray<uint8> Golden = LoadFixture(TEXT("StateRecordV8.bin"));
	UMetaModifierComponent* Read8 = NewObject<UMetaModifierComponent>();
	ASSERT_TRUE(Read(*Read8, Golden));
	EXPECT_EQ(Read8->ActivationsUntilRemoved, 3);
	EXPECT_EQ(Read8->ConnectCounter, 2);
	EXPECT_EQ(Read8->DisconnectCounter, 1);
	EXPECT_EQ(Read8->KillsUntilRemoved, 7);
	EXPECT_FLOAT_EQ(Read8->DamageReceivedUntilRemoved, 9.5f);
	EXPECT_EQ(Read8->SelectedDisabledMetaModifier, FName(TEXT("MM_Disabled")));
	EXPECT_EQ(Read8->ExtraLifeGuid, FGuid(0x11111111, 0x22222222, 0x33333333, 0x44444444));
	EXPECT_FLOAT_EQ(Read8->ExtraLifeTransform.GetTranslation().Y, 200.f);
	EXPECT_FLOAT_EQ(Read8->ExtraLifeTransform.GetScale3D().Y, 2.f);
	EXPECT_EQ(static_cast<uint8>(Read8->ExtraLifeBiome), 3);
	EXPECT_EQ(Read8->VisualActorDynamicPlacement, FName(TEXT("Socket_Back")));
	EXPECT_EQ(Read8->CurseConditionOriginalValue, 34);

	UMetaModifierComponent* Written = NewObject<UMetaModifierComponent>();
	SetGoldenValues(*Written);
	EXPECT_EQ(Write(*Written), Golden);
	// Covers the fields not checked one by one above.
	EXPECT_EQ(RecordText(*Read8), RecordText(*Written));
}

// A second part of an earlier version restores only the base part's three fields.
TEST(MetaModifierStateRecordTest, AnEarlierSecondPartRestoresOnlyTheBasePart)
{
	UMetaModifierComponent* Modifier = NewObject<UMetaModifierComponent>();
	// 40 is neither the new modifier's 0 nor the V8 fixture's 7, so its survival shows that the
	// second part wrote nothing here.
	Modifier->KillsUntilRemoved = 40;
	ASSERT_TRUE(Read(*Modifier, LoadFixture(TEXT("StateRecordV7.bin"))));
	EXPECT_EQ(Modifier->ActivationsUntilRemoved, 3);
	EXPECT_EQ(Modifier->ConnectCounter, 2);
	EXPECT_EQ(Modifier->DisconnectCounter, 1);
	EXPECT_EQ(Modifier->KillsUntilRemoved, 40);

	// A base part of another version is skipped, and the second part's version is still read.
	TArray<uint8> OtherBase = LoadFixture(TEXT("StateRecordV8.bin"));
	// Drops bytes 4 to 15, the three base fields, so the second part's version directly follows
	// the first. A reader that still consumed 12 base bytes would lose its place and not find 7
	// for KillsUntilRemoved.
	OtherBase.RemoveAt(4, 12);
	OtherBase[0] = 2;
	UMetaModifierComponent* Skipped = NewObject<UMetaModifierComponent>();
	ASSERT_TRUE(Read(*Skipped, OtherBase));
	EXPECT_EQ(Skipped->ActivationsUntilRemoved, 0);
	EXPECT_EQ(Skipped->KillsUntilRemoved, 7);
}

// A damaged record changes nothing: every value stays as it was made.
TEST(MetaModifierStateRecordTest, AShortOversizeNonFiniteOrOverlongRecordLeavesTheMadeValues)
{
	const TArray<uint8> Golden = LoadFixture(TEXT("StateRecordV8.bin"));
	// DamageReceivedUntilRemoved sits after the two versions, three base fields and seven ints.
	constexpr int32 DamageReceivedOffset = 4 * 4 + 4 + 7 * 4;
	// The first offset is 16 + 4 + 28 = 48. From there this passes that float, three ints, two
	// floats and five ints: 48 + 4 + 12 + 8 + 20 = 92, where SelectedDisabledMetaModifier starts.
	// Adding or moving a field before it means updating this sum.
	constexpr int32 NameOffset = DamageReceivedOffset + 4 + 3 * 4 + 2 * 4 + 5 * 4;
	struct FCase
	{
		const TCHAR* Name;
		TFunction<void(TArray<uint8>&)> Damage;
	};
	const FCase Cases[] = {
		{TEXT("short"), [](TArray<uint8>& B) { B.SetNum(B.Num() - 3); }},
		{TEXT("cut inside the base part"), [](TArray<uint8>& B) { B.SetNum(6); }},
		{TEXT("oversize"), [](TArray<uint8>& B) { B.Add(0); }},
		{TEXT("a NaN float"), [](TArray<uint8>& B) { PutU32(B, DamageReceivedOffset, 0x7fc00000u); }},
		{TEXT("an infinite float"), [](TArray<uint8>& B) { PutU32(B, DamageReceivedOffset, 0x7f800000u); }},
		{TEXT("a name over 1024 characters"), [](TArray<uint8>& B) {
			 const FString Long = FString::ChrN(1025, TEXT('x'));
			 TArray<uint8> Name;
			 FMemoryWriter Writer(Name);
			 // The archive operator takes a non-const reference, so the const string needs a copy.
			 FString Copy = Long;
			 Writer << Copy;
			 // The old name takes a 4-byte length plus the 11 characters of MM_Disabled and a
			 // terminator. Removing exactly these bytes keeps the fields after the name intact, so
			 // the name's length is the only damage.
			 const int32 OldLength = 4 + 12;
			 B.RemoveAt(NameOffset, OldLength);
			 B.Insert(Name, NameOffset);
		 }},
	};
	for (const FCase& Case : Cases)
	{
		// Each case starts from an undamaged copy, so one case's damage can't reach the next.
		TArray<uint8> Bytes = Golden;
		Case.Damage(Bytes);
		UMetaModifierComponent* Modifier = NewObject<UMetaModifierComponent>();
		// These values differ from the fixture's 3, 7 and 30.5 and lie in both parts. A reader
		// that applied the base part before finding damage later on would turn the 9 into 3 and
		// fail the comparison.
		Modifier->ActivationsUntilRemoved = 9;
		Modifier->KillsUntilRemoved = 5;
		Modifier->ModifierLifetime = 10.f;
		const FString Before = RecordText(*Modifier);
		EXPECT_FALSE(Read(*Modifier, Bytes)) << Case.Name;
		EXPECT_EQ(RecordText(*Modifier), Before) << Case.Name << ": the made values stay";
	}
}
