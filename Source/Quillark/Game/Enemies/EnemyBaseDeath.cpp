// The enemy's hits, touch damage and death.
#include "Game/Enemies/EnemyBase.h"

#include "Components/CapsuleComponent.h"
#include "EngineUtils.h"
#include "Game/Social/SocialGhost.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/World.h"
#include "AkComponent.h"
#include "CorvainAnalytics.h"
#include "CorvainHelperLibrary.h"
#include "FluidBlueprintLibrary.h"
#include "Game/Components/AnimationMessagingComponent.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/HitboxManagerComponent.h"
#include "Game/Components/LockOnTargetComponent.h"
#include "Game/Components/LootComponent.h"
#include "Game/Components/RoomTrackerComponent.h"
#include "Game/Damage/CorvainDamageType.h"
#include "Game/Damage/CorvainDamageUtil.h"
#include "Game/Enemies/EnemyControllerBase.h"
#include "Game/Enemies/EnemyDeathBehaviorBase.h"
#include "Game/Enemies/EnemyManager.h"
#include "Game/Enemies/EnemyMessageManager.h"
#include "Game/Enemies/EnemyTweakables.h"
#include "Game/Enemies/ThreatComponent.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Social/CorvainSocialManager.h"
#include "Game/Spawning/RoomOverseer.h"
#include "Game/Weapons/WeaponManagerComponent.h"
#include "UI/Map/MinimapObject.h"
#include "VegetationDisplacerComponent.h"

namespace
{
// Seconds a touched character is knocked back for.
constexpr float TouchKnockbackTime = 0.25f;
// Hits closer together than this play one hit sound.
constexpr float MinTimeBetweenHitSounds = 0.15f;

// Gives null for damage with no player behind it, such as an enemy's touch, and for a player on
// the way out, so callers need a single null check.
APlayerCharacter* PlayerInstigatorOf(const FCorvainDamageEvent& DamageEvent)
{
	APlayerCharacter* Player = Cast<APlayerCharacter>(DamageEvent.DamageInstigatorActor.Get());
	return IsValid(Player) && !Player->IsActorBeingDestroyed() ? Player : nullptr;
}
}

void AEnemyBase::NotifyHit(UPrimitiveComponent* MyComp, AActor* Other, UPrimitiveComponent* OtherComp, bool bSelfMoved, FVector HitLocation, FVector HitNormal,
	FVector NormalImpulse, const FHitResult& Hit)
{
	Super::NotifyHit(MyComp, Other, OtherComp, bSelfMoved, HitLocation, HitNormal, NormalImpulse, Hit);
	// The controller hears of each hit, before the touch damage rules below can end the method.
	if (AEnemyControllerBase* EnemyController = GetEnemyController(); IsValid(EnemyController) && !EnemyController->IsActorBeingDestroyed())
	{
		EnemyController->HandleEnemyHitActor(Other, Hit);
	}
	// A running override timer lets the touch through regardless of the switch and the speed.
	// Otherwise horizontal speed decides, so an enemy falling straight down does not reach a
	// positive threshold.
	if (TouchDamageSettings.AllowDamageOverrideTimer <= 0.f
		&& (!TouchDamageSettings.bAllowTouchDamage || GetVelocity().Size2D() < TouchDamageSettings.VelocityThreshold))
	{
		return;
	}
	ACorvainCharacter* Touched = Cast<ACorvainCharacter>(Other);
	// A touch is judged where the enemy moves, on the authority: a client's copy follows the
	// host's enemy, and judging its touches too would cost a player each touch twice.
	if (!HasAuthority() || !IsValid(Touched) || Touched->IsActorBeingDestroyed())
	{
		return;
	}
	// The target's kind must match its own switch: with bDamageEnemies alone, touching a player
	// does nothing.
	const bool bPlayer = TouchDamageSettings.bDamagePlayer && Touched->IsA<APlayerCharacter>();
	if (!bPlayer && !(TouchDamageSettings.bDamageEnemies && Touched->IsA<AEnemyBase>()))
	{
		return;
	}
	ApplyTouchDamage(*Touched, HitLocation, HitNormal, Hit);
}

void AEnemyBase::ApplyTouchDamage(ACorvainCharacter& Other, const FVector& HitLocation, const FVector& HitNormal, const FHitResult& Hit)
{
	FCorvainDamageEvent Event;
	Event.Descriptor.Damage = PlayerCollisionDamage;
	Event.Descriptor.DamageDuration = 0.f;
	Event.Descriptor.Impulse = 0.f;
	Event.Descriptor.DamageTypeClass = UCorvainDamageType::StaticClass();
	// Both switches go into one mask, so the event carries the same targets that NotifyHit has
	// tested.
	uint8 Targets = 0;
	Targets |= TouchDamageSettings.bDamagePlayer ? static_cast<uint8>(EDamageTarget::Player) : 0;
	Targets |= TouchDamageSettings.bDamageEnemies ? static_cast<uint8>(EDamageTarget::Enemy) : 0;
	Event.Descriptor.DamageTarget = Targets;
	Event.ImpactPoint = HitLocation;
	// The hit normal points from the other character back to the enemy; negated, it gives the
	// direction of the blow. The launch below uses the same sign.
	Event.DamageDirection = -HitNormal;
	Event.DamageSource = this;
	Event.DamageSourceClass = GetClass();
	Event.DamageInstigator = GetController();
	Event.DamageInstigatorActor = this;
	Event.DamageInstigatorActorClass = GetClass();
	const APlayerCharacter* Player = Cast<APlayerCharacter>(&Other);
	UHealthComponent* PlayerHealth = Player != nullptr ? Player->GetHealthComponent() : nullptr;
	// This runs on the authority, so a controlled player that is not local belongs to a remote
	// machine. Enemies, the host's own player and a player without a controller take the damage
	// here.
	if (IsValid(PlayerHealth) && Player->GetController() != nullptr && !Player->IsLocallyControlled())
	{
		// A player's hit is decided by the machine that controls it: the touch goes there.
		PlayerHealth->ClientTakeDamage(Event);
	}
	else
	{
		UCorvainDamageUtil::ApplyCorvainPointDamage(&Other, Event, Hit);
	}

	// A speed of 600 with a transfer of 0.5 gives 300; a minimum of 400 raises that to 400. The
	// minimum also pushes the other character away when the enemy hardly moves.
	const float Speed = FMath::Max(GetVelocity().Size() * ImpactVelocityTransferPercentage, MinImpactVelocityMagnitude);
	// The height is added after scaling, so it lifts by the same amount at any speed. With a
	// normal of (-1, 0, 0), a speed of 400 and a height of 150 the launch is (400, 0, 150).
	const FVector Launch(-HitNormal.X * Speed, -HitNormal.Y * Speed, -HitNormal.Z * Speed + ImpactVelocityHeightAdd);
	Other.RequestKnockback(TouchKnockbackTime, Launch, false);
	GetAnimationMessagingComponent()->SendCharacterAnimationEvent(ECharacterAnimationEvent::HitPlayer);
}

void AEnemyBase::OnTargetDamaged(AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent)
{
	// Collected over the enemy's life and handed to the loot component in OnDeath.
	DamagedTargets.Add(DamagedActor);
}

void AEnemyBase::OnDamageTaken_Implementation(AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent)
{
	if (EnemyTweakables::EnableDamageFlash.Get())
	{
		StartDamageFlash(FColor::White);
	}
	const float Now = GetWorld() != nullptr ? GetWorld()->GetTimeSeconds() : 0.f;
	// The stamp moves only when this branch is taken, so steady fire cannot silence the sound:
	// after one at 1.00, a hit at 1.10 is skipped and one at 1.20 plays.
	if (Now - LastHitSfxTime > MinTimeBetweenHitSounds)
	{
		// A critical hit without a sound of its own falls back to the normal one.
		UAkAudioEvent* Sound = DamageEvent.LocalDamageMultiplier > 1.f && IsValid(CritHitSfx) ? CritHitSfx : HitSfx;
		if (IsValid(Sound))
		{
			Sounds->PostAkEvent(Sound);
		}
		LastHitSfxTime = Now;
	}
	APlayerCharacter* Player = PlayerInstigatorOf(DamageEvent);
	if (Player != nullptr && IsValid(AEnemyMessageManager::Get(this)))
	{
		QueueMessageAbout(Player, EEnemyMessageType::EnemyTookDamage, DamageMessageRadius);
		TrackCoopEliteHit(DamageEvent, *Player);
	}
}

// Player travels as the message's relevant actor, while the enemy is the sender and the centre of
// the radius.
void AEnemyBase::QueueMessageAbout(AActor* Player, EEnemyMessageType Type, float Radius)
{
	AEnemyMessageManager* Messages = AEnemyMessageManager::Get(this);
	if (!IsValid(Messages))
	{
		return;
	}
	FEnemyMessage Message;
	Message.Sender = this;
	Message.RelevantActors.Add(Player);
	Message.MsgType = Type;
	Messages->SendMessageWithinRadius(Message, GetActorLocation(), Radius);
}

// Attacks stop first, then the rewards and notices go out while the controller and components are
// still in place, then those are taken apart. The body comes last: a death behaviour takes it
// over, or it falls as a ragdoll.
void AEnemyBase::OnDeath_Implementation(AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent)
{
	StopActionsOnDeath();
	UWorld* World = GetWorld();
	if (World != nullptr)
	{
		APlayerCharacter* Killer = PlayerInstigatorOf(DamageEvent);
		// Reports the deaths that no player caused, such as a fall or another enemy's touch.
		if (HasAuthority() && Killer == nullptr)
		{
			SendDeathAnalytics(DamageEvent);
		}
		if (HasAuthority() && EnableDeathRewards())
		{
			LootComponent->SpawnLootWithTargets(DamageEvent.DamageInstigatorActor.Get(), DamagedTargets.Array());
		}
		if (Killer != nullptr)
		{
			// Counts the killing blow as a hit of its own, so a kill with the wrong gun still
			// spoils the co-op chance.
			SettleEliteKill(DamageEvent, *Killer);
		}
		SettleCoopBossKill();
		NotifyGhostAvenged();
		if (Killer != nullptr)
		{
			QueueMessageAbout(Killer, EEnemyMessageType::EnemyDeath, DeathMessageRadius);
		}
		// No aim assist, lock-on or focus-aim snap picks a body.
		TArray<ULockOnTargetComponent*> LockOnTargets;
		// The components are copied into a local array first, because destroying one changes the
		// actor's own set while the loop runs.
		GetComponents(LockOnTargets);
		for (ULockOnTargetComponent* Target : LockOnTargets)
		{
			Target->DestroyComponent();
		}
		PlayDeathSounds();
		ApplyDeathFluidImpact();
		// With bUnpossessOnDeath off the controller stays attached to the body.
		if (AController* EnemyController = GetController(); IsValid(EnemyController) && bUnpossessOnDeath)
		{
			EnemyController->UnPossess();
		}
		if (URoomTrackerComponent* Tracker = FindComponentByClass<URoomTrackerComponent>())
		{
			Tracker->UnregisterTracker();
		}
		// Nor does it block shots or players while it lingers.
		if (UCapsuleComponent* Capsule = GetCapsuleComponent())
		{
			Capsule->SetCollisionEnabled(ECollisionEnabled::NoCollision);
		}
	}
	if (ClarityAwardedOnDeath > 0)
	{
		if (const UCorvainSocialManager* Social = UCorvainSocialManager::Get(this))
		{
			Social->AdjustClarity(static_cast<float>(ClarityAwardedOnDeath));
		}
	}
	if (AEnemyManager* Manager = AEnemyManager::Get(this))
	{
		// Listeners are told before the enemy is removed from the manager, so they can still look
		// it up there.
		Manager->OnEnemyDeath.Broadcast(this);
		// The tick manager keeps the enemy until its end of play, as a death behaviour needs it.
		RemoveFromEnemyManager(false);
	}
	MinimapObject->ObjectType = EMinimapObjectType::NONE;
	// A death behaviour that has started owns the body from here: neither the ragdoll nor the life
	// span below is set for it, so ending the actor is up to the behaviour.
	if (World == nullptr || StartDeathBehavior(DamageEvent))
	{
		return;
	}
	if (USkeletalMeshComponent* CharacterMesh = GetMesh())
	{
		CharacterMesh->SetSimulatePhysics(true);
	}
	// A life span of zero means no limit to the engine, so the body would then stay.
	SetLifeSpan(DeathLifeSpan);
}

// Sorts the highest priority first, which lets SelectDeathBehavior take the first runnable one.
// The sort is stable, so behaviours of equal priority keep their component order. One added later
// is not considered until this runs again.
void AEnemyBase::GatherDeathBehaviors()
{
	DeathBehaviors.Reset();
	GetComponents(DeathBehaviors);
	DeathBehaviors.StableSort([](const UEnemyDeathBehaviorBase& A, const UEnemyDeathBehaviorBase& B) { return A.GetPriority() > B.GetPriority(); });
}

UEnemyDeathBehaviorBase* AEnemyBase::SelectDeathBehavior_Implementation(const FCorvainDamageEvent& DamageEvent)
{
	for (UEnemyDeathBehaviorBase* Behavior : DeathBehaviors)
	{
		// IsRunnable is asked at the moment of death with the fatal hit, so the same enemy can die
		// in different ways. Priorities 5, 3 and 1 with the first not runnable give the one with
		// 3.
		if (IsValid(Behavior) && !Behavior->IsBeingDestroyed() && Behavior->IsRunnable(this, DamageEvent))
		{
			return Behavior;
		}
	}
	return nullptr;
}

// False tells OnDeath to use its plain ragdoll. CurrentDeathBehavior is assigned before
// SetupForEnemy, so the setup can already find it on the enemy.
bool AEnemyBase::StartDeathBehavior(const FCorvainDamageEvent& DamageEvent)
{
	CurrentDeathBehavior = SelectDeathBehavior(DamageEvent);
	if (!IsValid(CurrentDeathBehavior))
	{
		return false;
	}
	CurrentDeathBehavior->SetupForEnemy(this, DamageEvent);
	return true;
}

void AEnemyBase::StopActionsOnDeath()
{
	GetAnimationMessagingComponent()->RemoveAllAnimationRequests();
	GetHitboxManagerComponent()->RemoveAttackRequests(nullptr, NAME_None, nullptr);
	// Its guns stop; bullets already in flight go on.
	WeaponManagerComponent->StopFiringAllWeapons();
	ThreatComponent->StopThreat();
}

void AEnemyBase::SendDeathAnalytics(const FCorvainDamageEvent& DamageEvent) const
{
	// Whoever caused the damage is reported ahead of the object that dealt it. Both can be gone by
	// now, in which case the name is sent empty.
	const AActor* Source = DamageEvent.DamageInstigatorActor.IsValid() ? DamageEvent.DamageInstigatorActor.Get() : DamageEvent.DamageSource.Get();
	FString RoomName;
	FVector RoomPosition = FVector::ZeroVector;
	UCorvainHelperLibrary::GetRoomAnalyticsInfo(this, ARoomOverseer::GetActorRoomIndex(this, -1), RoomName, RoomPosition);
	SendAnalyticsEvent(TEXT("enemy_died"), TEXT("damage_source"), Source != nullptr ? Source->GetName() : FString(), TEXT("enemy_type"), GetClass()->GetName(),
		TEXT("bool:avenge_enemy"), !AvengeForGhostName.IsNone(), TEXT("{}:world_pos"), UCorvainHelperLibrary::ConvertCoordinateForAnalytics(GetActorLocation()),
		TEXT("level"), RoomName, TEXT("{}:level_pos"), UCorvainHelperLibrary::ConvertCoordinateForAnalytics(RoomPosition));
}

void AEnemyBase::PlayDeathSounds()
{
	// Stops the loop that fits the last stored aggression state, as OnAggressionStateChanged swaps
	// the two. An idle loop left running would go on sounding from the body.
	UAkAudioEvent* LoopStop = AggressionState > EAggressionState::EAS_Alert ? AggressiveIdleLoopSfxStop : PassiveIdleLoopSfxStop;
	if (IsValid(LoopStop))
	{
		Sounds->PostAkEvent(LoopStop);
	}
	if (bAutoPlayKilledSFXOnDeath && IsValid(KilledSfx))
	{
		Sounds->PostAkEvent(KilledSfx);
	}
	// The death cry outlives the body.
	Sounds->StopWhenOwnerDestroyed = false;
}

void AEnemyBase::ApplyDeathFluidImpact()
{
	if (!bApplyDeathFluidImpact)
	{
		return;
	}
	const UCapsuleComponent* Capsule = GetCapsuleComponent();
	const FVector Scale = Capsule != nullptr ? Capsule->GetComponentScale() : FVector::OneVector;
	const float CapsuleRadius = Capsule != nullptr ? Capsule->GetUnscaledCapsuleRadius() : 0.f;
	// The smaller horizontal scale is used, so the radius does not outgrow an unevenly scaled
	// capsule. A scale of (2, 1.5) with a capsule radius of 40 gives 60, and an extra 100 makes
	// 160.
	UFluidBlueprintLibrary::AddRadialImpulse(this, GetActorLocation(), FMath::Min(Scale.X, Scale.Y) * CapsuleRadius + DeathFluidImpactRadius, DeathFluidImpactStrength, -1);
	if (IsValid(VegetationDisplacer))
	{
		// The displacer goes along with the impulse, so the body no longer pushes vegetation
		// aside. Clearing the pointer keeps later code from reaching the destroyed component.
		VegetationDisplacer->DestroyComponent();
		VegetationDisplacer = nullptr;
	}
}

void AEnemyBase::FellOutOfWorld(const UDamageType& DamageType)
{
	// Dying comes first because the engine's own handling destroys the actor; the other way round
	// the death would run on an actor already being torn down.
	GetHealthComponent()->Die();
	Super::FellOutOfWorld(DamageType);
}

void AEnemyBase::ClearCurrentTargetAfterDeath()
{
	// Goes through SetCurrentTarget rather than clearing the field, so the manager learns that the
	// old target has lost this enemy.
	SetCurrentTarget(nullptr);
}

FVector AEnemyBase::GetLootDropLocation(AActor* Killer)
{
	// The first call settles the place for good: later calls get the same point even with another
	// killer or after the body has moved. A first call without a valid killer fixes it at the
	// enemy's own position.
	if (bLootDropLocationCached)
	{
		return CachedLootDropLocation;
	}
	CachedLootDropLocation = GetActorLocation();
	if (IsValid(Killer))
	{
		// The search runs from the enemy towards the killer, so loot from an enemy that died over
		// a gap lands where there is ground. The result is then moved away from the edge.
		const FVector OverGround = UCorvainHelperLibrary::FindFurthestPositionOverGroundBetweenPointAndPlayer(this, GetActorLocation(), Killer->GetActorLocation());
		CachedLootDropLocation = UCorvainHelperLibrary::MovePointAwayFromEdge(this, OverGround, 75.f, 4);
	}
	bLootDropLocationCached = true;
	return CachedLootDropLocation;
}

void AEnemyBase::NotifyGhostAvenged()
{
	// An enemy that avenges nobody has no name set, which spares the search through the world's
	// actors.
	if (AvengeForGhostName.IsNone() || GetWorld() == nullptr)
	{
		return;
	}
	for (TActorIterator<ASocialGhost> It(GetWorld()); It; ++It)
	{
		// Matches the ghost's object name and stops at the first hit. If that ghost is no longer
		// in the world, the death passes without notice.
		if (It->GetFName() == AvengeForGhostName)
		{
			It->OnAvengeEnemyDied(this);
			return;
		}
	}
}
