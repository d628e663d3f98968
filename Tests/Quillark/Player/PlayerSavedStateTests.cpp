// The player's saved state: its part of a suspended run written and read back (through the save
// file's own property form), the gun kept when the saved one cannot replace it, saved
// meta-modifier records refused one by one, and the weapon slots' persistent form.
#include "PlayerTestTypes.h"
#include "PlayerWorldTest.h"

#include "CorvainGameplayStatics.h"
#include "CorvainHelperLibrary.h"
#include "Dom/JsonObject.h"
#include "CorvainSaveGame.h"
#include "Game/Abilities/CorvainGameplayAbilitySet.h"
#include "Game/Abilities/GameplayAbility_Consume.h"
#include "Game/Abilities/GameplayAbility_Melee.h"
#include "Game/Components/CorvainPersistentDataComponent.h"
#include "Game/Components/PlayerAbilitySystemComponent.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Components/MetaModifierOwnerComponent.h"
#include "Game/Components/SimpleAttributeComponent.h"
#include "Game/Loot/ItemDefinitions.h"
#include "Game/Player/PlayerStateSaveData.h"
#include "Game/Weapons/GunUpgrades.h"
#include "Serialization/JsonReader.h"
#include "Serialization/JsonSerializer.h"
#include "UObject/Package.h"
#include "Serialization/MemoryReader.h"
#include "Serialization/MemoryWriter.h"
#include "Serialization/ObjectAndNameAsStringProxyArchive.h"

#include <cstring>

namespace
{
	// Fixture for the save and load tests. Each test starts with the host's character in
	// `Character` and with item definitions that know two modifiers, Gift and Plain, so a record
	// under another name has no definition to load from.
	class FPlayerSavedStateTest : public FPlayerWorldTest
	{
	protected:
		void SetUp() override
		{
			FPlayerWorldTest::SetUp();
			TSharedPtr<FJsonObject> Artefacts;
			// The item definitions are replaced by this small set, and the tests spawn modifiers
			// by these two names. The parse happens first because the definitions are read from
			// the resulting object.
			FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(TEXT(R"({ "MetaMods": { "Gift": { "Type": "Artefact" }, "Plain": { "Type": "Artefact" } } })")), Artefacts);
			LoadItemDefinitionsFromObjects(Artefacts.Get(), nullptr);
			Character = HostCharacter();
			ASSERT_NE(Character, nullptr);
			// The ceiling of 5 leaves room for the value of 2 that a test stores and expects back,
			// and the upgrade is activated before any test touches it.
			Upgrade()->MaxValue = 5.f;
			Upgrade()->Activate(true);
		}

		void TearDown() override
		{
			// Puts the regular definitions back in place of the two test entries, which tests
			// running later in the same process would otherwise still find. It also runs when an
			// assertion in SetUp fails, since GoogleTest calls TearDown then too.
			LoadItemDefinitions();
			FPlayerWorldTest::TearDown();
		}

		USimpleAttributeComponent* Upgrade() const { return Character->MaxHealthUpgrade; }
		UMetaModifierOwnerComponent* Modifiers() const { return Character->GetMetaModifierOwner(); }

		// Names of the held modifiers, sorted alphabetically so that comparisons do not depend on
		// the order of spawning or loading. Duplicates stay in the list: a modifier held twice
		// gives two entries, which lets a test catch a double load and count repeated records.
		TArray<FName> HeldModifierNames() const
		{
			TArray<FName> Names;
			for (const UMetaModifierBaseComponent* Modifier : Modifiers()->GetMetaModifiers())
			{
				Names.Add(Modifier->CodeName);
			}
			Names.Sort(FNameLexicalLess());
			return Names;
		}

		// The record as the suspend file keeps it: its reflected save-game properties written and read.
		static FPlayerStateSaveData ThroughSaveFile(FPlayerStateSaveData& Data)
		{
			TArray<uint8> Bytes;
			FMemoryWriter Memory(Bytes);
			// This archive stores object references and names as strings, so a weapon class
			// travels as its path and not as a pointer. The save-game flag limits the pass to
			// properties marked for saving; it must be set on the reader as well, so that both
			// sides treat the same properties.
			FObjectAndNameAsStringProxyArchive Writer(Memory, false);
			Writer.SetIsSaving(true);
			Writer.SetIsSaveGame(true);
			FPlayerStateSaveData::StaticStruct()->SerializeItem(Writer, &Data, nullptr);
			// Starts as a default record, so a property that was not written shows its default
			// here and not the value it had in `Data`.
			FPlayerStateSaveData Read;
			FMemoryReader Stored(Bytes);
			// With true, an object whose path is not found in memory is loaded, where the writer
			// above has no need of that.
			FObjectAndNameAsStringProxyArchive Reader(Stored, true);
			Reader.SetIsLoading(true);
			Reader.SetIsSaveGame(true);
			FPlayerStateSaveData::StaticStruct()->SerializeItem(Reader, &Read, nullptr);
			EXPECT_FALSE(Reader.IsError());
			return Read;
		}

		// Builds a valid record by serializing a throwaway component, so tests can damage a copy
		// of something that would otherwise load. The movement speed works as a marker: finding it
		// on a held modifier tells which record its state came from.
		FSerializedMetaModifierData SavedModifier(FName CodeName, float MovementSpeed)
		{
			UMetaModifierComponent* Source = NewObject<UMetaModifierComponent>(GetTransientPackage());
			Source->CodeName = CodeName;
			Source->MovementSpeedMultiplier = MovementSpeed;
			FSerializedMetaModifierData Entry;
			Entry.CodeName = CodeName;
			UCorvainHelperLibrary::SerializeObject(Source, Entry.MetaModifierBlobData);
			return Entry;
		}

		APlayerTestCharacter* Character = nullptr;
	};
}

TEST_F(FPlayerSavedStateTest, ASavedRunGivesBackHealthUpgradeModifiersGunAndCounters)
{
	// The pair is maximum health, then current health: {6, 4} is read back below as a maximum of 6
	// and a health of 4.
	Character->GetHealthComponent()->LoadDataFromSaveGame({6.f, 4.f});
	Upgrade()->SetValue(2.f);
	Modifiers()->SpawnMetaModifier(TEXT("Gift"));
	Modifiers()->SpawnMetaModifier(TEXT("Plain"));
	// Changed on the live component after it was spawned, so the 3 can return only if the
	// modifier's own state is saved and not just its name.
	Cast<UMetaModifierComponent>(Modifiers()->GetMetaModifier(TEXT("Plain")))->KillsUntilRemoved = 3;
	Character->CollectWeaponClass(APlayerTestGun::StaticClass(), true);
	Character->ConsecutiveReloadMinigameSuccesses = 3;
	Character->PlayerFootstepData.FootStepCounter_SW = 7.f;
	Character->PlayerFootstepData.FootStepReset_SW = 2.f;
	FPlayerStateSaveData Saved;
	Character->SavePlayerStateSaveData(Saved);
	FPlayerStateSaveData Data = ThroughSaveFile(Saved);

	// From here health, upgrade, modifiers, gun and counters are moved off their saved values, so
	// that a match after the load has to come from the record.
	Character->GetHealthComponent()->LoadDataFromSaveGame({3.f, 1.f});
	Upgrade()->SetValue(0.f);
	Modifiers()->DestroyAllMetaModifiers();
	// Gift is already held when the load runs and Plain is not. The result must still be one of
	// each; loading Gift on top of the held one would give Gift, Gift, Plain.
	Modifiers()->SpawnMetaModifier(TEXT("Gift"));
	Character->CollectWeaponClass(APlayerTestReplacingGun::StaticClass(), true);
	// Kept because the load puts another gun into `CurrentGun`, and the old one must then be found
	// on its way to destruction.
	APlayerGun* Replaced = Character->CurrentGun;
	Character->ConsecutiveReloadMinigameSuccesses = 0;
	Character->PlayerFootstepData.FootStepCounter_SW = 0.f;
	Character->LoadPlayerStateSaveData(Data);

	EXPECT_FLOAT_EQ(Character->GetHealthComponent()->GetMaxHealth(), 6.f);
	EXPECT_FLOAT_EQ(Character->GetHealthComponent()->GetHealth(), 4.f);
	EXPECT_FLOAT_EQ(Upgrade()->GetValue(), 2.f);
	EXPECT_EQ(HeldModifierNames(), (TArray<FName>{TEXT("Gift"), TEXT("Plain")}));
	const UMetaModifierComponent* Plain = Cast<UMetaModifierComponent>(Modifiers()->GetMetaModifier(TEXT("Plain")));
	ASSERT_NE(Plain, nullptr);
	EXPECT_EQ(Plain->KillsUntilRemoved, 3) << "the saved state comes back with the modifier";
	ASSERT_NE(Character->CurrentGun, nullptr);
	EXPECT_EQ(Character->CurrentGun->GetClass(), APlayerTestGun::StaticClass());
	EXPECT_TRUE(Replaced->IsActorBeingDestroyed());
	// The check on `Num()` avoids indexing an empty array. A gun without any slot group counts as
	// having 1 slot, which passes only where the default is 1 as well.
	EXPECT_EQ(Character->CurrentGun->UpgradeSlots.Num() > 0 ? Character->CurrentGun->UpgradeSlots[0].Slots.Num() : 1, Character->DefaultGunUpgradeSlots);
	EXPECT_EQ(Character->ConsecutiveReloadMinigameSuccesses, 3);
	EXPECT_FLOAT_EQ(Character->PlayerFootstepData.FootStepCounter_SW, 7.f);
	EXPECT_FLOAT_EQ(Character->PlayerFootstepData.FootStepReset_SW, 2.f) << "reset values are not saved";

	// The same record with just the modifier list emptied. Loading replaces the held modifiers and
	// does not merge into them, so Gift and Plain must both go.
	FPlayerStateSaveData NoModifiers = Data;
	NoModifiers.MetaModifiers.Reset();
	Character->LoadPlayerStateSaveData(NoModifiers);
	EXPECT_TRUE(HeldModifierNames().IsEmpty()) << "an empty list removes every modifier";
}

// The held gun goes only once the saved class can take its place.
TEST_F(FPlayerSavedStateTest, AGunThatCannotBeMadeAgainKeepsTheHeldGunOrGivesTheDefaultOne)
{
	UCorvainGameplayStatics::SetPersistentGameplayFlag(Character, TEXT("PistolIntro"), false, false);
	// Gives the fallback a known class to make when neither the record nor the character offers a
	// gun.
	Character->DefaultGun = APlayerTestGun::StaticClass();
	struct FCase
	{
		const TCHAR* Name;
		UClass* SavedClass;
		bool bHoldsGun;
	};
	// Two kinds of unusable class, none at all and an actor that is no player weapon, are each
	// tried with and without a held gun.
	const TArray<FCase> Cases = {
		{TEXT("no class, a gun held"), nullptr, true},
		{TEXT("no player weapon, a gun held"), AActor::StaticClass(), true},
		{TEXT("no class, no gun held"), nullptr, false},
		{TEXT("no player weapon, no gun held"), APlayerTestBlock::StaticClass(), false},
	};
	for (const FCase& Case : Cases)
	{
		// Clears the gun left by the previous case, so that the cases without a gun really begin
		// with none.
		Character->DropWeapon(Character->CurrentGun, true, false);
		if (Case.bHoldsGun)
		{
			Character->CollectWeaponClass(APlayerTestReplacingGun::StaticClass(), true);
		}
		APlayerGun* Held = Character->CurrentGun;
		FPlayerStateSaveData Data;
		// Saving first fills the record with valid data, which leaves the weapon class as the one
		// thing wrong with it.
		Character->SavePlayerStateSaveData(Data);
		// A damaged file may name any class; the reflected slot does not stop a raw one.
		*reinterpret_cast<UClass**>(&Data.PlayerWeapon.WeaponClass) = Case.SavedClass;
		Character->LoadPlayerStateSaveData(Data);
		ASSERT_NE(Character->CurrentGun, nullptr) << Case.Name;
		if (Case.bHoldsGun)
		{
			// Compares the actor itself, not its class: a gun destroyed and made again from the
			// same class would fail here.
			EXPECT_EQ(Character->CurrentGun, Held) << Case.Name;
			EXPECT_FALSE(Held->IsActorBeingDestroyed()) << Case.Name;
		}
		else
		{
			EXPECT_TRUE(Character->CurrentGun->bIsDefaultWeapon) << Case.Name;
		}
	}
}

// Each refused record is left out; the records around it load.
TEST_F(FPlayerSavedStateTest, ASavedModifierRecordThatCannotBeReadIsLeftOutAndTheRestLoads)
{
	FPlayerStateSaveData Data;
	Character->SavePlayerStateSaveData(Data);
	// Both damaged records carry the valid name Plain, so they can be refused only for their data:
	// this one is a single byte over the limit, the next is cut to 3 bytes.
	FSerializedMetaModifierData Oversized = SavedModifier(TEXT("Plain"), 2.f);
	Oversized.MetaModifierBlobData.SetNumZeroed(FPlayerStateSaveData::MaxMetaModifierBlobBytes + 1);
	FSerializedMetaModifierData Truncated = SavedModifier(TEXT("Plain"), 2.f);
	Truncated.MetaModifierBlobData.SetNum(3);
	// The bad records come before the good ones, so stopping at the first failure would leave no
	// modifiers. Two of them share the name Plain with the last record; the speed of 0.75 instead
	// of 2 shows that the intact one was applied.
	Data.MetaModifiers = {SavedModifier(TEXT("NoSuchModifier"), 2.f), Oversized, Truncated, SavedModifier(TEXT("Gift"), 1.5f), SavedModifier(TEXT("Plain"), 0.75f)};
	Character->LoadPlayerStateSaveData(Data);
	EXPECT_EQ(HeldModifierNames(), (TArray<FName>{TEXT("Gift"), TEXT("Plain")}));
	EXPECT_FLOAT_EQ(Cast<UMetaModifierComponent>(Modifiers()->GetMetaModifier(TEXT("Plain")))->MovementSpeedMultiplier, 0.75f);

	// One copy of Gift more than the limit. The names are counted with their duplicates, so the
	// expected number is the number of records loaded.
	Data.MetaModifiers.Init(SavedModifier(TEXT("Gift"), 1.f), FPlayerStateSaveData::MaxMetaModifiers + 1);
	Character->LoadPlayerStateSaveData(Data);
	EXPECT_EQ(HeldModifierNames().Num(), FPlayerStateSaveData::MaxMetaModifiers) << "a list over its bound loads its first records";
}

namespace
{
	class FPlayerWeaponSlotTest : public FPlayerSavedStateTest
	{
	protected:
		// Writes the weapon slots to raw bytes. The same `SerializePersistentData` also reads
		// them; the archive passed in decides the direction.
		TArray<uint8> WriteSlots(APlayerCharacter& Player)
		{
			TArray<uint8> Bytes;
			FMemoryWriter Writer(Bytes);
			Player.SerializePersistentData(Writer);
			return Bytes;
		}

		// A second character holding a gun and a super weapon of other classes.
		APlayerTestCharacter* SpawnArmedCharacter()
		{
			APlayerTestCharacter* Other = SpawnCharacter(FVector(500.f, 0.f, 0.f));
			Other->CollectWeaponClass(APlayerTestReplacingGun::StaticClass(), true);
			Other->CollectWeaponClass(APlayerTestSuperGun::StaticClass(), true);
			return Other;
		}
	};
}

TEST_F(FPlayerWeaponSlotTest, TheSlotsReadBackTheirWeaponsAndAnEmptySlotEmptiesTheHeldOne)
{
	// A spawn argument unlike the class alone cannot be recreated from the path, so finding it on
	// the new gun shows that the arguments were stored too.
	FSpawnArg Damage;
	Damage.Name = TEXT("Damage");
	Damage.Type = ESpawnArgType::Number;
	Damage.Value = 4.0;
	Character->SpawnAndCollectWeapon(APlayerTestGun::StaticClass(), {Damage}, {}, true);
	const TArray<uint8> Bytes = WriteSlots(*Character);

	APlayerTestCharacter* Other = SpawnArmedCharacter();
	// Both pointers are taken before the read, which replaces the gun and empties the super weapon
	// slot.
	APlayerGun* HeldGun = Other->CurrentGun;
	APlayerGun* HeldSuper = Other->CurrentSuperWeapon;
	FMemoryReader Reader(Bytes);
	Other->SerializePersistentData(Reader);
	EXPECT_FALSE(Reader.IsError());
	ASSERT_NE(Other->CurrentGun, nullptr);
	EXPECT_EQ(Other->CurrentGun->GetClass(), APlayerTestGun::StaticClass());
	EXPECT_EQ(Other->CurrentGun->SpawnArgs, TArray<FSpawnArg>{Damage});
	EXPECT_TRUE(HeldGun->IsActorBeingDestroyed()) << "the slot's previous weapon goes";
	EXPECT_EQ(Other->CurrentSuperWeapon, nullptr) << "the super weapon was saved empty";
	EXPECT_TRUE(HeldSuper->IsActorBeingDestroyed());
}

TEST_F(FPlayerWeaponSlotTest, ADamagedSlotRecordFailsItsArchiveAndKeepsTheWeapons)
{
	Character->CollectWeaponClass(APlayerTestGun::StaticClass(), true);
	const TArray<uint8> Good = WriteSlots(*Character);
	TArray<uint8> HugeCount = Good;
	// The gun's class path, then its spawn-argument count.
	const int32 PathBytes = 4 + Character->CurrentGun->GetClass()->GetPathName().Len() + 1;
	// 1 << 30 is 1073741824, still positive in an int32, so the count fails for being too large
	// and not for being negative.
	const int32 Huge = 1 << 30;
	// Overwrites the count right behind the path. The path is stored as a 4-byte length, one byte
	// per character and a terminator: with 30 characters the count starts at byte 4 + 30 + 1 = 35.
	// The offset need not be aligned for an int32, hence the byte copy.
	std::memcpy(&HugeCount[PathBytes], &Huge, sizeof(Huge));
	TArray<uint8> LongPath;
	FMemoryWriter Writer(LongPath);
	// This string is complete and well formed, so the read has to refuse it for its length, not
	// because the bytes run out inside it.
	FString Path = FString::ChrN(5000, TEXT('a'));
	Writer << Path;
	// The first case keeps 10 bytes: the 4-byte length and 6 characters of a path that promises
	// more.
	const TArray<TPair<const TCHAR*, TArray<uint8>>> Cases = {
		{TEXT("truncated inside the gun's path"), TArray<uint8>(Good.GetData(), 10)},
		{TEXT("a spawn-argument count beyond the bytes"), HugeCount},
		{TEXT("a path longer than any class path"), LongPath},
	};
	for (const TPair<const TCHAR*, TArray<uint8>>& Case : Cases)
	{
		// A fresh character for each case, so that no case inherits weapons changed by the one
		// before.
		APlayerTestCharacter* Other = SpawnArmedCharacter();
		APlayerGun* HeldGun = Other->CurrentGun;
		APlayerGun* HeldSuper = Other->CurrentSuperWeapon;
		FMemoryReader Reader(Case.Value);
		Other->SerializePersistentData(Reader);
		// The failure is reported through the archive's error flag, and both slots must still hold
		// the very same actors, so nothing may be given up before the record has proved readable.
		EXPECT_TRUE(Reader.IsError()) << Case.Key;
		EXPECT_EQ(Other->CurrentGun, HeldGun) << Case.Key;
		EXPECT_EQ(Other->CurrentSuperWeapon, HeldSuper) << Case.Key;
		EXPECT_FALSE(HeldGun->IsActorBeingDestroyed()) << Case.Key;
	}
}

// The character's own entry makes its weapons again; the new weapons then take their own
// entries (their slot groups), which the weapons held before the read would have taken.
TEST_F(FPlayerWeaponSlotTest, ALevelHandOverGivesTheRemadeGunItsOwnData)
{
	Character->CollectWeaponClass(APlayerTestGun::StaticClass(), true);
	// Three slot groups mark this gun's own entry, which is separate from the character's entry
	// that names its class.
	Character->CurrentGun->UpgradeSlots.SetNum(3);
	TArray<uint8> Bytes;
	FMemoryWriter Writer(Bytes);
	Character->GetPersistentDataComponent()->SerializeOwnerPersistentData(Writer);

	// This character holds a gun of another class, so the gun that must receive the three groups
	// does not exist until the read has made it.
	APlayerTestCharacter* Other = SpawnArmedCharacter();
	FMemoryReader Reader(Bytes);
	Other->GetPersistentDataComponent()->SerializeOwnerPersistentData(Reader);
	ASSERT_NE(Other->CurrentGun, nullptr);
	EXPECT_EQ(Other->CurrentGun->GetClass(), APlayerTestGun::StaticClass());
	EXPECT_EQ(Other->CurrentGun->UpgradeSlots.Num(), 3);
}

// A reset of the save game takes the abilities back to the default set.
TEST_F(FPlayerSavedStateTest, ASaveGameResetLeavesOnlyTheDefaultAbilities)
{
	UCorvainAbilitySystemComponent* Abilities = Cast<UCorvainAbilitySystemComponent>(Character->GetAbilitySystemComponent());
	ASSERT_NE(Abilities, nullptr);
	UCorvainGameplayAbilitySet* Defaults = NewObject<UCorvainGameplayAbilitySet>(Abilities);
	FCorvainGameplayAbilityBindInfo Consume;
	Consume.GameplayAbilityClass = UGameplayAbility_Consume::StaticClass();
	Consume.AbilityLevel = 3;
	Defaults->Abilities = {Consume};
	// Set before the reset, which reads the default set. Consume is never granted by hand here, so
	// its level of 3 afterwards must come from the reset.
	Abilities->DefaultAbilitySet = Defaults;
	FCorvainGameplayAbilityBindInfo Melee;
	Melee.GameplayAbilityClass = UGameplayAbility_Melee::StaticClass();
	Melee.AbilityLevel = 2;
	// Melee is not part of the default set, so the reset must remove it; the level of -1 below
	// stands for an ability that is not held.
	ASSERT_TRUE(UCorvainAbilitySystemComponent::GrantGameplayAbility(Abilities, Melee));
	Character->SaveGameReset(UCorvainSaveGame::Get(Character));
	EXPECT_EQ(Abilities->GetAbilityLevel(UGameplayAbility_Melee::StaticClass()), -1);
	EXPECT_EQ(Abilities->GetAbilityLevel(UGameplayAbility_Consume::StaticClass()), 3);
}
