#include "Game/Components/PlayerFellOutOfWorldComponent.h"

#include "Engine/World.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/SafeLocationComponent.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/GameStateBase.h"
#include "GameFramework/PlayerState.h"

DEFINE_LOG_CATEGORY_STATIC(LogFellOutOfWorld, Log, All);

void UPlayerFellOutOfWorldComponent::BeginPlay()
{
	Super::BeginPlay();
	if (APlayerCharacter* Player = Cast<APlayerCharacter>(GetOwner()))
	{
		Player->OnFellOutOfWorld.AddUniqueDynamic(this, &UPlayerFellOutOfWorldComponent::FellOutOfWorld);
	}
}

void UPlayerFellOutOfWorldComponent::FellOutOfWorld(const UDamageType* DamageType)
{
	APlayerCharacter* Player = Cast<APlayerCharacter>(GetOwner());
	const UHealthComponent* Health = Player != nullptr ? Player->GetHealthComponent() : nullptr;
	if (!IsIdle() || Health == nullptr || !Health->IsAlive())
	{
		return;
	}
	State = EPlayerFellOutOfWorldState::Preprocess;
	OnFellOutOfWorldStart.Broadcast();
	USafeLocationComponent* Safe = Player->SafeLocationComponent;
	const FVector FallLocation = Player->GetActorLocation();
	State = EPlayerFellOutOfWorldState::Process;
	if (Safe != nullptr && Safe->HasSafeLocation())
	{
		Safe->Deactivate();
		const FVector Safety = Safe->GetSafeLocation();
		const FVector Towards = FVector(FallLocation.X - Safety.X, FallLocation.Y - Safety.Y, 0.f).GetSafeNormal();
		Player->TeleportTo(Safety, Towards.IsZero() ? Safe->GetSafeRotation() : Towards.Rotation());
		Safe->Activate();
		const AGameStateBase* GameState = GetWorld() != nullptr ? GetWorld()->GetGameState() : nullptr;
		UE_LOG(LogFellOutOfWorld, Log, TEXT("Player %d respawned at its safe location %s"),
			GameState != nullptr ? GameState->PlayerArray.IndexOfByKey(Player->GetPlayerState()) : -1, *Safety.ToCompactString());
	}
	OnFellOutOfWorldTeleported.Broadcast();
	State = EPlayerFellOutOfWorldState::Idle;
	OnFellOutOfWorldComplete.Broadcast();
}
