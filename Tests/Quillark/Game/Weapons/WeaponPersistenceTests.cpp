/*
 * Saves weapons through SerializePersistentData into byte arrays and loads those bytes into other
 * weapons, then compares fields or a second save. The fixture builds one well-filled gun whose
 * stream is checked against a stored file, restored from two stored files and cut short at each
 * length. Other tests write streams by hand, in the order mods, slot groups, permanent upgrades,
 * timed upgrades, waiting upgrades, to reach input that a weapon would not write. A rejected
 * stream has to leave the archive in error and the weapon saving the same bytes as before. The
 * last test goes through the player's persistent data component instead, with three weapons at
 * once.
 */
#include "CorvainHelperLibrary.h"
#include "Components/SceneComponent.h"
#include "Game/Components/CorvainPersistentDataComponent.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Weapons/GunSlotUpgradeHelper.h"
#include "HAL/PlatformMisc.h"
#include "Misc/FileHelper.h"
#include "Serialization/MemoryReader.h"
#include "Serialization/MemoryWriter.h"
#include "WeaponTestTypes.h"
#include "WeaponWorldTest.h"

// What a weapon carries across a level change: the stream's layout, a golden stream, the
// restored state and streams that must change nothing.
namespace
{
	const FString GoldenPath = FString(QUILLARK_SOURCE_DIR) / TEXT("Tests/Quillark/Game/Weapons/Fixtures/WeaponPersistentStream.bin");
	// The same weapon as written when every stored value went into the stream.
	const FString WholeValuesGoldenPath = FString(QUILLARK_SOURCE_DIR) / TEXT("Tests/Quillark/Game/Weapons/Fixtures/WeaponPersistentStreamFull.bin");

	class FWeaponPersistenceTest : public FWeaponWorldTest
	{
	protected:
		// The weapon is the outer and the component is registered, so GetComponents finds the mod
		// later. An Activations of 0 is what the tests also expect of a mod left at its defaults.
		UMetaModifierComponent* AddMod(APlayerWeapon* Weapon, const TCHAR* CodeName, int32 Activations)
		{
			UMetaModifierComponent* Mod = NewObject<UMetaModifierComponent>(Weapon);
			Mod->Type = EMetaModifierType::WeaponMod_Pos_Req;
			Mod->CodeName = FName(CodeName);
			Mod->ActivationsUntilRemoved = Activations;
			Mod->RegisterComponent();
			return Mod;
		}

		// Two mods, two slot groups (one with a free slot), a permanent upgrade, a timed upgrade
		// with 3.5 s left and one waiting for the next shot.
		ARecordingGun* SpawnEquippedGun()
		{
			ARecordingGun* Gun = SpawnGun();
			AddMod(Gun, TEXT("FastHands"), 3);
			AddMod(Gun, TEXT("HeavyRounds"), 0);
			Gun->UpgradeSlots.SetNum(2);
			Gun->UpgradeSlots[0].Slots = {UTestDamageSlotUpgrade::StaticClass(), nullptr};
			Gun->UpgradeSlots[1].Slots = {UTestPiercingSlotUpgrade::StaticClass()};
			FGunUpgrades Permanent;
			Permanent.DamageDelta = 4.f;
			// The sign of the duration picks the layer: 0 goes to the permanent upgrades, a
			// negative value such as -3.5 starts running at once with 3.5 s left, and a positive
			// one such as 6 waits for the next shot.
			Gun->MulticastAddGunUpgrade_Implementation(Permanent, 0.f, FText::GetEmpty(), EGunUpgradeType::Collected);
			FGunUpgrades Timed;
			Timed.FireRateModifier = 1.5f;
			Gun->MulticastAddGunUpgrade_Implementation(Timed, -3.5f, FText::FromString(TEXT("Quick")), EGunUpgradeType::Minigame);
			FGunUpgrades Waiting;
			Waiting.Piercing = 1;
			Gun->MulticastAddGunUpgrade_Implementation(Waiting, 6.f, FText::FromString(TEXT("Next")), EGunUpgradeType::Collected);
			return Gun;
		}

		// Serves both as the sender and as a probe: two weapons, or one weapon before and after a
		// read, count as equal when these bytes match. State that the stream does not carry stays
		// unseen by such a comparison.
		static TArray<uint8> Write(APlayerWeapon* Weapon)
		{
			TArray<uint8> Bytes;
			FMemoryWriter Writer(Bytes);
			Weapon->SerializePersistentData(Writer);
			return Bytes;
		}

		// True when the archive read back without an error.
		static bool Read(APlayerWeapon* Weapon, const TArray<uint8>& Bytes)
		{
			FMemoryReader Reader(Bytes);
			Weapon->SerializePersistentData(Reader);
			return !Reader.IsError();
		}

		// Gives all the values of the upgrades rather than the changed ones, so two FGunUpgrades
		// can be compared byte by byte without naming their fields. The hand-written streams use
		// this longer form too, and the reader takes it as well as the shorter one.
		static TArray<uint8> UpgradeBytes(UObject* Outer, const FGunUpgrades& Upgrades)
		{
			UGunSlotUpgradeHelper* Helper = NewObject<UGunSlotUpgradeHelper>(Outer);
			Helper->Upgrades = Upgrades;
			TArray<uint8> Bytes;
			UCorvainHelperLibrary::SerializeObject(Helper, Bytes);
			return Bytes;
		}

		// An upgrades blob as the stream holds it: the values off a new helper's defaults.
		static TArray<uint8> StreamedUpgradeBytes(UObject* Outer, const FGunUpgrades& Upgrades)
		{
			UGunSlotUpgradeHelper* Helper = NewObject<UGunSlotUpgradeHelper>(Outer);
			Helper->Upgrades = Upgrades;
			TArray<uint8> Bytes;
			UCorvainHelperLibrary::SerializeObjectChanges(Helper, GetDefault<UGunSlotUpgradeHelper>(), Bytes);
			return Bytes;
		}

		static TArray<FName> ModNames(const APlayerWeapon* Weapon)
		{
			TArray<UMetaModifierComponent*> Mods;
			Weapon->GetComponents(Mods);
			TArray<FName> Names;
			for (const UMetaModifierComponent* Mod : Mods)
			{
				Names.Add(Mod->CodeName);
			}
			// Sorted by text, because the order in which components are listed is not part of what
			// the tests promise.
			Names.Sort([](const FName& A, const FName& B) { return A.LexicalLess(B); });
			return Names;
		}
	};
}

TEST_F(FWeaponPersistenceTest, AnEmptyWeaponWritesItsFieldsInOrder)
{
	ARecordingGun* Gun = SpawnGun();
	const TArray<uint8> Bytes = Write(Gun);
	FMemoryReader Reader(Bytes);
	// Starting at -1 makes a count that was never read differ from the expected 0 or 1.
	int32 ModCount = -1, GroupCount = -1, SlotCount = -1, TimedCount = -1, PendingCount = -1;
	TArray<uint8> Permanent;
	Reader << ModCount << GroupCount << SlotCount << Permanent << TimedCount << PendingCount;
	EXPECT_FALSE(Reader.IsError());
	// Nothing may follow the last count; a field added to the end of the stream fails here even if
	// all the earlier ones still match.
	EXPECT_TRUE(Reader.AtEnd());
	EXPECT_EQ(ModCount, 0);
	// A new gun already has one slot group, with no slots in it, so the group count is 1 and one
	// slot count of 0 follows.
	EXPECT_EQ(GroupCount, 1);
	EXPECT_EQ(SlotCount, 0);
	EXPECT_EQ(Permanent, StreamedUpgradeBytes(Gun, Gun->NonremovableUpgrades));
	EXPECT_EQ(TimedCount, 0);
	EXPECT_EQ(PendingCount, 0);
}

TEST_F(FWeaponPersistenceTest, AnEquippedWeaponWritesTheGoldenStream)
{
	const TArray<uint8> Bytes = Write(SpawnEquippedGun());
	// Setting the variable to 1 rewrites the stored stream after an intended change of layout. The
	// file is then read back and compared like on a normal run.
	if (FPlatformMisc::GetEnvironmentVariable(TEXT("QUILLARK_WRITE_GOLDEN")) == TEXT("1"))
	{
		ASSERT_TRUE(FFileHelper::SaveArrayToFile(Bytes, *GoldenPath));
	}
	TArray<uint8> Golden;
	ASSERT_TRUE(FFileHelper::LoadFileToArray(Golden, *GoldenPath)) << *GoldenPath;
	EXPECT_EQ(Bytes, Golden);
}

// The parameter is a pointer to one of the two path constants, so the same checks run on the short
// stream and on the one with whole values.
class FWeaponGoldenStreamTest : public FWeaponPersistenceTest, public ::testing::WithParamInterface<const FString*>
{
};

TEST_P(FWeaponGoldenStreamTest, TheGoldenStreamRestoresEveryLayer)
{
	TArray<uint8> Golden;
	ASSERT_TRUE(FFileHelper::LoadFileToArray(Golden, **GetParam())) << **GetParam();
	// Built the same way as the gun behind the stored stream, it supplies the expected values; the
	// stream itself comes from the file.
	ARecordingGun* Source = SpawnEquippedGun();
	ARecordingGun* Fresh = SpawnGun();
	// The sender's Upgrades are not carried: the reader rebuilds them from the layers.
	Fresh->Upgrades.DamageModifier = 7.f;
	ASSERT_TRUE(Read(Fresh, Golden));

	EXPECT_EQ(ModNames(Fresh), (TArray<FName>{TEXT("FastHands"), TEXT("HeavyRounds")}));
	ASSERT_EQ(Fresh->UpgradeSlots.Num(), 2);
	EXPECT_EQ(Fresh->UpgradeSlots[0].Slots, Source->UpgradeSlots[0].Slots);
	EXPECT_EQ(Fresh->UpgradeSlots[1].Slots, Source->UpgradeSlots[1].Slots);
	EXPECT_EQ(UpgradeBytes(Fresh, Fresh->NonremovableUpgrades), UpgradeBytes(Fresh, Source->NonremovableUpgrades));
	EXPECT_EQ(UpgradeBytes(Fresh, Fresh->Upgrades), UpgradeBytes(Fresh, Source->Upgrades));
	// The 2 comes from the damage slot upgrade alone. The 7 set before the read must be gone,
	// neither kept nor combined with it.
	EXPECT_FLOAT_EQ(Fresh->Upgrades.DamageModifier, 2.f);
	// Two piercings come from the slot upgrade; the waiting upgrade's 1 is not counted until it is
	// activated.
	EXPECT_EQ(Fresh->Upgrades.Piercing, 2);
	ASSERT_EQ(Fresh->TimedUpgrades.Num(), 1);
	EXPECT_FLOAT_EQ(Fresh->TimedUpgrades[0].Duration, 3.5f);
	EXPECT_EQ(Fresh->TimedUpgrades[0].Type, EGunUpgradeType::Minigame);
	EXPECT_EQ(Fresh->TimedUpgrades[0].DisplayName.ToString(), TEXT("Quick"));
	ASSERT_EQ(Fresh->PendingTimedUpgrades.Num(), 1);
	EXPECT_EQ(Fresh->PendingTimedUpgrades[0].Upgrades.Piercing, 1);
	EXPECT_TRUE(Fresh->bUpgradesDirty);

	// The pending one waits for the next shot; the running one counts on from 3.5 s.
	Fresh->ActivatePendingTimedUpgrade();
	EXPECT_EQ(Fresh->PendingTimedUpgrades.Num(), 0);
	EXPECT_EQ(Fresh->TimedUpgrades.Num(), 2);
}

INSTANTIATE_TEST_SUITE_P(Streams, FWeaponGoldenStreamTest, ::testing::Values(&GoldenPath, &WholeValuesGoldenPath));

TEST_F(FWeaponPersistenceTest, RestoredModsReplaceTheWeaponsOwn)
{
	const TArray<uint8> Bytes = Write(SpawnEquippedGun());
	ARecordingGun* Fresh = SpawnGun();
	// A mod of the class's own by the same code name takes the carried state; any other goes.
	UMetaModifierComponent* Own = AddMod(Fresh, TEXT("FastHands"), 9);
	AddMod(Fresh, TEXT("Stale"), 0);
	ASSERT_TRUE(Read(Fresh, Bytes));
	// A second read of the same stream must replace the restored mods again, not add another pair
	// beside them.
	ASSERT_TRUE(Read(Fresh, Bytes));
	EXPECT_EQ(ModNames(Fresh), (TArray<FName>{TEXT("FastHands"), TEXT("HeavyRounds")}));
	// Checked through the old pointer: the component itself survives and its 9 becomes the carried
	// 3, so references held to it stay good.
	EXPECT_EQ(Own->ActivationsUntilRemoved, 3);
	EXPECT_TRUE(Own->IsRegistered());
}

// The stream leaves out what a new mod holds by default; the weapon's own mod taking the carried
// state, whatever its own kind and values, ends with those defaults where the carried one had them.
TEST_F(FWeaponPersistenceTest, AnOwnModTakesTheCarriedDefaultsToo)
{
	// The second class sets its speed multiplier to 2 in its constructor, so leaving an omitted
	// value alone would give 2 where the carried mod had 1.
	for (UClass* OwnClass : {UMetaModifierComponent::StaticClass(), UTestTunedMod::StaticClass()})
	{
		ARecordingGun* Sender = SpawnGun();
		UMetaModifierComponent* Carried = AddMod(Sender, TEXT("FastHands"), 4);
		// Back to the default, so the stream has no entry for it, and the receiver's 9 must still
		// end as 0. The 5 on the next line is off its default and does get written.
		Carried->ActivationsUntilRemoved = 0;
		Carried->EventAActivationsUntilRemoved = 5;
		const TArray<uint8> Bytes = Write(Sender);

		ARecordingGun* Fresh = SpawnGun();
		UMetaModifierComponent* Own = NewObject<UMetaModifierComponent>(Fresh, OwnClass);
		Own->CodeName = TEXT("FastHands");
		Own->ActivationsUntilRemoved = 9;
		Own->RegisterComponent();
		ASSERT_TRUE(Read(Fresh, Bytes)) << *OwnClass->GetName();
		EXPECT_EQ(ModNames(Fresh), TArray<FName>{TEXT("FastHands")});
		EXPECT_EQ(Own->ActivationsUntilRemoved, 0) << *OwnClass->GetName();
		EXPECT_FLOAT_EQ(Own->MovementSpeedMultiplier, 1.f) << *OwnClass->GetName();
		EXPECT_EQ(Own->EventAActivationsUntilRemoved, 5) << *OwnClass->GetName();
		// The receiving mod was never given a type here; it takes this one from the mod that
		// AddMod made.
		EXPECT_EQ(Own->Type, EMetaModifierType::WeaponMod_Pos_Req) << *OwnClass->GetName();
	}
}

TEST_F(FWeaponPersistenceTest, ASlotThatNoLongerLoadsComesBackFree)
{
	ARecordingGun* Sender = SpawnGun();
	TArray<uint8> Bytes;
	FMemoryWriter Writer(Bytes);
	// Archive operators take their operands by reference for reading and writing alike, so even
	// constant counts need variables.
	int32 Zero = 0, One = 1, Three = 3;
	FString Missing = TEXT("/Script/QuillarkGone.UGoneSlotUpgrade");
	FString NotASlot = UTestDamageType::StaticClass()->GetPathName();
	FString Piercing = UTestPiercingSlotUpgrade::StaticClass()->GetPathName();
	TArray<uint8> Permanent = UpgradeBytes(Sender, FGunUpgrades());
	// No mods, one group of three slots given as class paths, the permanent upgrades, then no
	// timed and no waiting ones. The first path names no class, the second a class that is not a
	// slot upgrade, and only the third is usable.
	Writer << Zero << One << Three << Missing << NotASlot << Piercing << Permanent << Zero << Zero;

	ARecordingGun* Fresh = SpawnGun();
	ASSERT_TRUE(Read(Fresh, Bytes));
	ASSERT_EQ(Fresh->UpgradeSlots.Num(), 1);
	// Bad entries become free slots in place instead of being dropped, so the group keeps its size
	// of three and the good upgrade its index 2.
	EXPECT_EQ(Fresh->UpgradeSlots[0].Slots,
		(TArray<TSubclassOf<UGunSlotUpgrade>>{nullptr, nullptr, UTestPiercingSlotUpgrade::StaticClass()}));
	EXPECT_EQ(Fresh->Upgrades.Piercing, 2);
}

TEST_F(FWeaponPersistenceTest, EveryTruncationLeavesTheWeaponAsItWas)
{
	const TArray<uint8> Bytes = Write(SpawnEquippedGun());
	ARecordingGun* Fresh = SpawnGun();
	const TArray<uint8> Defaults = Write(Fresh);
	// Runs from an empty stream to one that lacks just its last byte; the full length is left out
	// because that one is valid. A reader that applied mods or slots before reaching the end would
	// fail at some length.
	for (int32 Length = 0; Length < Bytes.Num(); ++Length)
	{
		const TArray<uint8> Cut(Bytes.GetData(), Length);
		EXPECT_FALSE(Read(Fresh, Cut)) << Length;
		// Stops at the first change, since later lengths would be compared with a weapon that is
		// already altered.
		ASSERT_EQ(Write(Fresh), Defaults) << "a stream cut at " << Length << " changed the weapon";
	}
}

TEST_F(FWeaponPersistenceTest, CountsAndSizesBeyondTheCapsAreCorrupt)
{
	// Write puts a whole bad stream into the archive; its second argument is a valid blob of
	// permanent upgrades for the cases that have to get past that field.
	struct FCase
	{
		const TCHAR* Name;
		TFunction<void(FArchive&, TArray<uint8>&)> Write;
	};
	ARecordingGun* Sender = SpawnGun();
	TArray<uint8> Permanent = UpgradeBytes(Sender, FGunUpgrades());
	const FCase Cases[] = {
		{TEXT("65 mods"), [](FArchive& Ar, TArray<uint8>&) { int32 N = 65; Ar << N; }},
		{TEXT("a negative mod count"), [](FArchive& Ar, TArray<uint8>&) { int32 N = -1; Ar << N; }},
		{TEXT("a mod blob over 16 MiB"), [](FArchive& Ar, TArray<uint8>&)
			{
				int32 N = 1;
				TArray<uint8> Big;
				// 0x1000001 is 16,777,217 bytes, one more than 16 MiB.
				Big.SetNumZeroed(0x1000001);
				Ar << N << Big;
			}},
		{TEXT("a mod blob that is no object"), [](FArchive& Ar, TArray<uint8>&) { int32 N = 1; TArray<uint8> Junk = {1, 2, 3}; Ar << N << Junk; }},
		{TEXT("9 groups"), [](FArchive& Ar, TArray<uint8>&) { int32 Zero = 0, N = 9; Ar << Zero << N; }},
		{TEXT("33 slots"), [](FArchive& Ar, TArray<uint8>&) { int32 Zero = 0, One = 1, N = 33; Ar << Zero << One << N; }},
		{TEXT("65 timed records"), [](FArchive& Ar, TArray<uint8>& P) { int32 Zero = 0, N = 65; Ar << Zero << Zero << P << N; }},
		{TEXT("a negative duration"), [](FArchive& Ar, TArray<uint8>& P)
			{
				// One timed record consists of duration, name, type and upgrades blob; the zero
				// after it is the count of waiting upgrades.
				int32 Zero = 0, One = 1;
				float Duration = -2.f;
				FText Name;
				uint8 Type = 1;
				Ar << Zero << Zero << P << One << Duration << Name << Type << P << Zero;
			}},
		{TEXT("an unknown upgrade type"), [](FArchive& Ar, TArray<uint8>& P)
			{
				// The duration is a positive 2 s this time, which leaves the type of 200 as the
				// bad value.
				int32 Zero = 0, One = 1;
				float Duration = 2.f;
				FText Name;
				uint8 Type = 200;
				Ar << Zero << Zero << P << One << Duration << Name << Type << P << Zero;
			}},
	};
	// An equipped gun has something in each layer, so a rejected read that cleared or overwrote
	// one of them would show in the bytes.
	ARecordingGun* Fresh = SpawnEquippedGun();
	const TArray<uint8> Before = Write(Fresh);
	for (const FCase& Case : Cases)
	{
		TArray<uint8> Bytes;
		FMemoryWriter Writer(Bytes);
		Case.Write(Writer, Permanent);
		EXPECT_FALSE(Read(Fresh, Bytes)) << *FString(Case.Name);
		EXPECT_EQ(Write(Fresh), Before) << *FString(Case.Name);
	}
}

// A player's two guns of one make and its melee weapon each take their own upgrades to the next
// level through the player's persistent data.
TEST_F(FWeaponPersistenceTest, TwoIdenticalGunsAndAMeleeWeaponEachKeepTheirOwnData)
{
	// The three layouts differ in class, size or place of the free slot, so data that reached the
	// wrong weapon would be noticed, even between the two guns of the same class.
	const TArray<TSubclassOf<UGunSlotUpgrade>> Slots[3] = {
		{ UTestDamageSlotUpgrade::StaticClass() },
		{ UTestPiercingSlotUpgrade::StaticClass(), nullptr },
		{ nullptr, UTestDamageSlotUpgrade::StaticClass() },
	};
	struct FPlayer
	{
		UCorvainPersistentDataComponent* Data = nullptr;
		TArray<APlayerWeapon*> Weapons;
	};
	const auto MakePlayer = [this]()
	{
		FPlayer Player;
		AActor* Owner = World->SpawnActor<AActor>();
		// A plain actor has no root component, and attaching the weapons below needs one.
		Owner->SetRootComponent(NewObject<USceneComponent>(Owner, TEXT("Root")));
		Owner->GetRootComponent()->RegisterComponent();
		Player.Data = NewObject<UCorvainPersistentDataComponent>(Owner);
		Player.Data->RegisterComponent();
		Player.Weapons = { SpawnGun(Owner), SpawnGun(Owner), World->SpawnActor<ARecordingMelee>() };
		for (APlayerWeapon* Weapon : Player.Weapons)
		{
			// The melee weapon is spawned without an owner, so this attachment is what ties it to
			// the player.
			Weapon->AttachToActor(Owner, FAttachmentTransformRules::KeepWorldTransform);
		}
		return Player;
	};
	FPlayer Source = MakePlayer();
	for (int32 Index = 0; Index < 3; ++Index)
	{
		Source.Weapons[Index]->UpgradeSlots.SetNum(1);
		Source.Weapons[Index]->UpgradeSlots[0].Slots = Slots[Index];
	}
	TArray<uint8> Stream;
	FMemoryWriter Writer(Stream);
	Source.Data->SerializeOwnerPersistentData(Writer);

	// The receiver has the same weapons, made in the same order but with no slots set, so the
	// layouts found afterwards come from the stream.
	FPlayer Next = MakePlayer();
	FMemoryReader Reader(Stream);
	Next.Data->SerializeOwnerPersistentData(Reader);
	for (int32 Index = 0; Index < 3; ++Index)
	{
		ASSERT_EQ(Next.Weapons[Index]->UpgradeSlots.Num(), 1) << Index;
		EXPECT_EQ(Next.Weapons[Index]->UpgradeSlots[0].Slots, Slots[Index]) << Index;
	}
}
