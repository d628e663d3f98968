/*
 * Tests that health survives saving and loading by three routes: the save game struct, the plain
 * float record of SerializePersistentData and the room snapshot of a despawnable component. The
 * values are loaded into a component that holds different ones, so a load that does nothing cannot
 * pass. Broken data is either refused whole, which leaves the component as it was, or brought into
 * range.
 */
#include "DamageWorldTest.h"
#include "Game/Components/DespawnableActorComponent.h"
#include "Game/Spawning/RoomPersistenceData.h"
#include "Game/Components/HealthComponent.h"
#include "Serialization/MemoryReader.h"
#include "Serialization/MemoryWriter.h"

#include <cmath>
#include <cstring>

using FHealthPersistenceTest = FDamageWorldTest;

TEST_F(FHealthPersistenceTest, SaveDataRoundTripsIntoAnotherComponent)
{
	UHealthComponent* Saved = SpawnCharacter(80.f)->GetHealthComponent();
	// Moves the health away from the maximum, so that swapped fields would show.
	Saved->ModifyHealth(-30.f);
	FHealthComponentSaveData Data;
	Saved->SaveDataToSaveGame(Data);
	EXPECT_FLOAT_EQ(Data.MaxHealth, 80.f);
	EXPECT_FLOAT_EQ(Data.Health, 50.f);

	UHealthComponent* Loaded = SpawnCharacter(10.f)->GetHealthComponent();
	Loaded->LoadDataFromSaveGame(Data);
	EXPECT_FLOAT_EQ(Loaded->GetMaxHealth(), 80.f);
	EXPECT_FLOAT_EQ(Loaded->GetHealth(), 50.f);
}

TEST_F(FHealthPersistenceTest, BadSaveDataIsRefusedOrClamped)
{
	struct FCase
	{
		const TCHAR* Name;
		float MaxHealth;
		float Health;
		float ExpectedMax;
		float ExpectedHealth;
	};
	const float NaN = std::nanf("");
	// A value that is not finite spoils the whole record: the component keeps its 30 of 30, even
	// though the other value is good. Finite values are clamped instead, the maximum first: 0 is
	// raised to 0.01, and the health of 5 is then cut to that.
	const FCase Cases[] = {
		{TEXT("not a number"), NaN, 10.f, 30.f, 30.f},
		{TEXT("infinite health"), 50.f, INFINITY, 30.f, 30.f},
		{TEXT("health above the maximum"), 20.f, 90.f, 20.f, 20.f},
		{TEXT("a maximum below the minimum"), 0.f, 5.f, 0.01f, 0.01f},
	};
	for (const FCase& Case : Cases)
	{
		UHealthComponent* Health = SpawnCharacter(30.f)->GetHealthComponent();
		Health->LoadDataFromSaveGame(FHealthComponentSaveData{Case.MaxHealth, Case.Health});
		EXPECT_FLOAT_EQ(Health->GetMaxHealth(), Case.ExpectedMax) << Case.Name;
		EXPECT_FLOAT_EQ(Health->GetHealth(), Case.ExpectedHealth) << Case.Name;
	}
}

TEST_F(FHealthPersistenceTest, PersistentDataIsHealthThenMaximumAsFloats)
{
	UHealthComponent* Health = SpawnCharacter(40.f)->GetHealthComponent();
	Health->ModifyHealth(-15.f);
	TArray<uint8> Bytes;
	FMemoryWriter Writer(Bytes);
	Health->SerializePersistentData(Writer);
	// Two floats of four bytes each, with no header or count. The test below builds its records by
	// hand in this same layout.
	ASSERT_EQ(Bytes.Num(), 8);
	float Written[2];
	// Copied out, because the bytes may not be read through a float pointer.
	std::memcpy(Written, Bytes.GetData(), sizeof(Written));
	EXPECT_FLOAT_EQ(Written[0], 25.f);
	EXPECT_FLOAT_EQ(Written[1], 40.f);

	struct FCase
	{
		const TCHAR* Name;
		TArray<float> Record;
		float ExpectedHealth;
		float ExpectedMax;
	};
	// Health above the maximum is held to the maximum loaded with it, 60, and not to the
	// component's own 40. The short record has a good health but no maximum, and it is refused
	// whole: the 12 is not taken over.
	const FCase Cases[] = {
		{TEXT("a whole record"), {12.f, 60.f}, 12.f, 60.f},
		{TEXT("health above the loaded maximum"), {90.f, 60.f}, 60.f, 60.f},
		{TEXT("not a number"), {std::nanf(""), 60.f}, 40.f, 40.f},
		{TEXT("a short record"), {12.f}, 40.f, 40.f},
	};
	for (const FCase& Case : Cases)
	{
		UHealthComponent* Loaded = SpawnCharacter(40.f)->GetHealthComponent();
		TArray<uint8> Record;
		Record.SetNumUninitialized(Case.Record.Num() * sizeof(float));
		std::memcpy(Record.GetData(), Case.Record.GetData(), Record.Num());
		FMemoryReader Reader(Record);
		// The same method saves and loads; the archive's direction decides, and a reader makes it
		// load.
		Loaded->SerializePersistentData(Reader);
		EXPECT_FLOAT_EQ(Loaded->GetHealth(), Case.ExpectedHealth) << Case.Name;
		EXPECT_FLOAT_EQ(Loaded->GetRawMaxHealth(), Case.ExpectedMax) << Case.Name;
	}
}

TEST_F(FHealthPersistenceTest, ARoomSnapshotKeepsHealthAndMarksAnEmptyOneDead)
{
	struct FCase
	{
		float Damage;
		bool bAlive;
	};
	// Damage of 20 leaves 30 of the 50, and damage of 50 leaves exactly 0, which has to come back
	// as dead and not as alive with no health.
	for (const FCase& Case : {FCase{20.f, true}, FCase{50.f, false}})
	{
		FActorSpawnParameters Params;
		Params.bDeferConstruction = true;
		ADamageTestCharacter* Character = World->SpawnActor<ADamageTestCharacter>(Params);
		// Added before FinishSpawning, as is the maximum, so that both are in place when the
		// character begins play.
		UDespawnableActorComponent* Despawnable = NewObject<UDespawnableActorComponent>(Character, TEXT("Despawnable"));
		Despawnable->RegisterComponent();
		Character->GetHealthComponent()->MaxHealth = 50.f;
		Character->FinishSpawning(FTransform::Identity);
		UHealthComponent* Health = Character->GetHealthComponent();
		Health->ModifyHealth(-Case.Damage);
		FDespawnedActorInfo Record;
	Despawnable->SaveState(Record);

		// Heals to full and revives if need be, so that the health and the death checked below can
		// only come from the record.
		Health->Heal(50.f, true, true, EHealType::OneTime);
		ASSERT_TRUE(Despawnable->RestoreState(Record));
		EXPECT_FLOAT_EQ(Health->GetHealth(), 50.f - Case.Damage);
		EXPECT_EQ(Health->IsAlive(), Case.bAlive);
		FDespawnedActorInfo Short;
		// Two bytes are fewer than the eight that a health component writes, so the state runs out
		// while it is being read.
		Short.State = {1, 2};
		Short.SerializationCallCount = 1;
		EXPECT_FALSE(Despawnable->RestoreState(Short)) << "a record that does not read back";
	}
}
