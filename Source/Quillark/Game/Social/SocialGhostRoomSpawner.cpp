/*
 * Routes spawned enemies to whoever started the fight, and holds the shared setup that turns an
 * enemy on the player.
 */
#include "Game/Social/SocialGhostRoomSpawner.h"

#include "Game/Enemies/CorvainEnemyPerceptionComponent.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/EnemyControllerBase.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Social/SocialGhost.h"
#include "Game/Social/SocialGhostReply.h"
#include "UI/ActorAdornmentManagerComponent.h"

void ASocialGhostRoomSpawner::ActorSpawned_Implementation(AActor* Actor)
{
	Super::ActorSpawned_Implementation(Actor);
	AEnemyBase* Enemy = Cast<AEnemyBase>(Actor);
	if (Enemy == nullptr)
	{
		return;
	}
	// A ghost set on the spawner comes first. A reply leaves that field null and is found as the
	// owner instead.
	if (IsValid(InitiatingGhost))
	{
		InitiatingGhost->OnAvengeEnemySpawned(Enemy);
	}
	else if (ASocialGhostReply* Reply = Cast<ASocialGhostReply>(GetOwner()))
	{
		Reply->OnEnemySpawned(Enemy);
	}
}

void ASocialGhostRoomSpawner::PrepareAvengeEnemy(AEnemyBase* Enemy, APlayerCharacter* Instigator, TSubclassOf<UActorAdornmentWidget> Adornment, FName GhostName)
{
	if (!IsValid(Enemy))
	{
		return;
	}
	// An enemy without this kind of controller misses the aggro but still gets its adornment and
	// ghost name.
	const AEnemyControllerBase* Controller = Cast<AEnemyControllerBase>(Enemy->GetController());
	if (Controller != nullptr)
	{
		Controller->GetEnemyPerceptionComponent()->ForceAggroForTarget(Instigator, 2.f);
	}
	UActorAdornmentManagerComponent::AddActorAdornmentByClass(Enemy, Adornment);
	Enemy->SetAvengeForGhostName(GhostName);
}
