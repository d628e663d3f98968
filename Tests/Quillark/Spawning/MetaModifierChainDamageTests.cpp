// A modifier's chain damage on a map of box rooms: the nearest live enemies of the owner's room
// within the radius are struck, never those of the next room, and the strikes use one activation;
// the owner's melee kill chains from the killed enemy and raises the kill event.
#include "Engine/World.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Damage/DamageTypes/CorvainDamageTypeExplosion.h"
#include "Game/Damage/DamageTypes/CorvainDamageTypePhysical.h"
#include "Game/Damage/DamageTypes/CorvainDamageTypeSlash.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/EnemyManager.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "RoomsTestTypes.h"
#include "RoomsWorldTest.h"

namespace
{
	class FMetaModifierChainDamageTest : public FRoomsWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			FRoomsWorldTest::SetUp();
			MakeRooms(2);
			StartBiome();
			FActorSpawnParameters Params;
			Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
			Player = World->SpawnActor<APlayerCharacter>(APlayerCharacter::StaticClass(), RoomCenter(0), FRotator::ZeroRotator, Params);
			Hits = NewObject<UChainHitRecorder>();
			Hits->AddToRoot();
			Rooted.Add(Hits);
			// Three in the owner's room, two just inside the next one, all within 800.
			for (const float X : {100.f, -250.f, 420.f, 720.f, 760.f})
			{
				AEnemyBase* Enemy = World->SpawnActor<AEnemyBase>(AEnemyBase::StaticClass(), RoomCenter(0) + FVector(X, 0.f, 0.f), FRotator::ZeroRotator, Params);
				// They keep their places: this world has no floor.
				Enemy->GetCharacterMovement()->SetMovementMode(MOVE_None);
				UHealthComponent* Health = Enemy->GetHealthComponent();
				Health->MaximumMaxHealth = 1000.f;
				Health->ResetMaxHealth(1000.f);
				Health->OnDamageTaken.AddDynamic(Hits, &UChainHitRecorder::Heard);
				Enemies.Add(Enemy);
			}
			Mod = NewObject<UMetaModifierComponent>(Player);
			Mod->CodeName = TEXT("Chain");
			Mod->RegisterComponent();
		}

		// The enemies struck since the last call, by their index among the five.
		TArray<int32> Struck()
		{
			TArray<int32> Indices;
			for (int32 Index = 0; Index < Enemies.Num(); ++Index)
			{
				if (Hits->Types.Contains(Enemies[Index]))
				{
					Indices.Add(Index);
				}
			}
			Hits->Types.Reset();
			return Indices;
		}

		APlayerCharacter* Player = nullptr;
		UMetaModifierComponent* Mod = nullptr;
		UChainHitRecorder* Hits = nullptr;
		TArray<AEnemyBase*> Enemies;
	};
}

// Count 3 among five in range strikes the three of the owner's room and uses one activation at
// the end of the scope; count 2 the two nearest; the excluded enemy is skipped; no enemy in
// range does nothing. Without a damage class the strikes are explosions.
TEST_F(FMetaModifierChainDamageTest, TheNearestEnemiesOfTheOwnersRoomAreStruckForOneActivation)
{
	ASSERT_NE(AEnemyManager::Get(World), nullptr);
	ASSERT_EQ(ARoomOverseer::GetActorRoomIndex(Player, -1), 0);
	ASSERT_EQ(Enemies[3]->GetCurrentRoomIndex(), 1);
	struct FCase
	{
		const TCHAR* Name;
		int32 Count;
		float Radius;
		int32 Excluded;
		TArray<int32> Struck;
	};
	const FCase Cases[] = {
		{TEXT("count 3 of five, two in the next room"), 3, 800.f, -1, {0, 1, 2}},
		{TEXT("count 2"), 2, 800.f, -1, {0, 1}},
		{TEXT("count 2 without the nearest"), 2, 800.f, 0, {1, 2}},
		{TEXT("no one in range"), 3, 50.f, -1, {}},
	};
	for (const FCase& Case : Cases)
	{
		FMetaModifierChainDamage Chain;
		Chain.Damage = 5.f;
		Chain.Radius = Case.Radius;
		Chain.Count = Case.Count;
		Mod->ActivationsUntilRemoved = 5;
		{
			const FMetaModifierActivationScope Scope(Mod);
			Mod->ApplyChainDamage(Chain, Case.Excluded >= 0 ? Enemies[Case.Excluded] : nullptr);
		}
		EXPECT_EQ(Struck(), Case.Struck) << Case.Name;
		EXPECT_EQ(Mod->ActivationsUntilRemoved, Case.Struck.IsEmpty() ? 5 : 4) << Case.Name;
		// Past the hit's invulnerability.
		Step(120);
	}

	FMetaModifierChainDamage Typed;
	Typed.Damage = 5.f;
	Typed.Radius = 800.f;
	Typed.Count = 1;
	Mod->ApplyChainDamage(Typed, nullptr);
	EXPECT_EQ(Hits->Types.FindRef(Enemies[0]), UCorvainDamageTypeExplosion::StaticClass()) << "no class: an explosion";
	Typed.DamageTypeClass = UCorvainDamageTypePhysical::StaticClass();
	Hits->Types.Reset();
	Step(120);
	Mod->ApplyChainDamage(Typed, nullptr);
	EXPECT_EQ(Hits->Types.FindRef(Enemies[0]), UCorvainDamageTypePhysical::StaticClass());
}

// A melee kill by the owner counts the kill, chains to the nearest others (never the killed one)
// and raises EnemyKill with the killed enemy's tags; a kill by a shot chains nothing.
TEST_F(FMetaModifierChainDamageTest, AMeleeKillChainsFromTheKilledEnemyAndRaisesTheKillEvent)
{
	UMetaModifierTestKills* Kills = NewObject<UMetaModifierTestKills>();
	Kills->AddToRoot();
	Rooted.Add(Kills);
	Mod->MeleeKillChainDamage.Damage = 5.f;
	Mod->MeleeKillChainDamage.Radius = 800.f;
	Mod->MeleeKillChainDamage.Count = 2;
	Mod->KillsUntilRemoved = 10;
	Mod->EventA.Type = EMetaModifierEventType::EnemyKill;
	Mod->EventA.RequiredTags = {TEXT("Enemy"), TEXT("Melee")};
	Mod->OnCombinationEventTriggered.AddDynamic(Kills, &UMetaModifierTestKills::Heard);
	// Connecting again binds what the new settings need.
	Mod->Attach();
	FCorvainDamageEvent Slash;
	Slash.Descriptor.DamageTypeClass = UCorvainDamageTypeSlash::StaticClass();
	Player->OnActorKilled.Broadcast(Enemies[0], Slash, false);
	EXPECT_EQ(Struck(), TArray<int32>({1, 2}));
	EXPECT_EQ(Mod->KillsUntilRemoved, 9);
	EXPECT_EQ(Kills->Count, 1);
	Step(120);

	FCorvainDamageEvent Shot;
	Shot.Descriptor.DamageTypeClass = UCorvainDamageTypePhysical::StaticClass();
	Player->OnActorKilled.Broadcast(Enemies[1], Shot, false);
	EXPECT_TRUE(Struck().IsEmpty());
	EXPECT_EQ(Kills->Count, 1) << "the event asks for a melee kill";
}
