#include "Damage/DamageCoopTest.h"

#include "Game/Components/HealthComponent.h"
#include "Game/Damage/CorvainDamageType.h"
#include "Game/Player/PlayerCharacter.h"

void FDamageCoopTest::ConfigureNetPair(FNetPairOptions& InOptions)
{
	InOptions.MapName = TEXT("FastBoot_DamageTest");
	InOptions.GameModeClass = ADamageCoopGameMode::StaticClass();
}

void FDamageCoopTest::SetUp()
{
	FNetPairTest::SetUp();
	ServerWorld->GetAuthGameMode<ACorvainGameMode>()->StartMatch();
	ASSERT_TRUE(StepUntil([&] {
		return HostPawn() != nullptr && ClientPawnOnServer() != nullptr && OnClient<APlayerCharacter>(HostPawn()) != nullptr
			&& OnClient<APlayerCharacter>(ClientPawnOnServer()) != nullptr && ClientPC()->GetPawn() != nullptr;
	}));
	// The player's health counts whole points up to the player's cap; these cases follow
	// fractions of a point and maxima beyond the cap.
	for (APlayerCharacter* Pawn : {HostPawn(), ClientPawnOnServer(), OnClient<APlayerCharacter>(HostPawn()), ClientPC()->GetPawn<APlayerCharacter>()})
	{
		Pawn->GetHealthComponent()->bIntegerHealth = false;
		Pawn->GetHealthComponent()->MaximumMaxHealth = 0.f;
		// This map boots no biome, so its game state never says the level is ready: the players
		// are in play as if it were, instead of waiting out of play for the whole test.
		Pawn->bLevelFullyGeneratedOnClient = true;
		Pawn->UpdateLevelGenerationReady();
	}
	FActorSpawnParameters Params;
	Enemy = ServerWorld->SpawnActor<ADamageTestEnemy>(FVector(500.f, 0.f, 100.f), FRotator::ZeroRotator, Params);
	ClientEnemy = ReplicateToClient<ADamageTestEnemy>(Enemy);
	ASSERT_NE(ClientEnemy, nullptr);
	ClientGun = SpawnOnServer<ADamageTestHeavyRifle>(ClientPawnOnServer());
	ASSERT_NE(ReplicateToClient<ADamageTestHeavyRifle>(ClientGun), nullptr);
}

APlayerCharacter* FDamageCoopTest::HostPawn() const
{
	return HostPC() != nullptr ? HostPC()->GetPawn<APlayerCharacter>() : nullptr;
}

APlayerCharacter* FDamageCoopTest::ClientPawnOnServer() const
{
	return ServerSidePC() != nullptr ? ServerSidePC()->GetPawn<APlayerCharacter>() : nullptr;
}

FCorvainDamageEvent FDamageCoopTest::MakeClientHit(float Damage) const
{
	FCorvainDamageEvent Event;
	Event.Descriptor.Damage = Damage;
	Event.Descriptor.DamageTarget = 255;
	Event.DamageInstigator = ClientPC();
	Event.DamageInstigatorActor = ClientPC()->GetPawn();
	Event.DamageSource = ClientCopy<ADamageTestHeavyRifle>(ClientGun);
	Event.Descriptor.SourceType = EDamageSourceType::Bullet;
	Event.FiringEventId = AGunBase::TakeNextFiringEventId();
	return Event;
}
