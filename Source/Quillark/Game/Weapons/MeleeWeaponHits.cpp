// The melee weapon's swept hit detection along the recorded blade path, its damage and the
// world's reactions to the swing.
#include "Game/Weapons/MeleeWeaponBase.h"

#include "AkComponent.h"
#include "Animation/AnimInstance.h"
#include "Components/SkeletalMeshComponent.h"
#include "Components/SphereComponent.h"
#include "Engine/SkeletalMesh.h"
#include "Engine/Engine.h"
#include "Engine/World.h"
#include "CorvainGameplayStatics.h"
#include "DrawDebugHelpers.h"
#include "EffectContainer.h"
#include "EffectContainerBlueprintLibrary.h"
#include "EnvironmentManager.h"
#include "FluidBlueprintLibrary.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Damage/CorvainDamageEvent.h"
#include "Game/Damage/CorvainDamageUtil.h"
#include "Game/Environment/ConnectedActor.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/MeleeReactionInterface.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Weapons/MeleeAttack.h"
#include "Game/Weapons/WeaponTweakables.h"
#include "TimeDilationComponent.h"
#include "VegetationDisplacementManagerComponent.h"
#include "ZRNGameExBlueprintLibrary.h"

namespace
{
	const FName SwordSocketName(TEXT("SwordSocket"));
	const FName SurfaceTypeParameterName(TEXT("surface_type"));
	const FString MaterialSwitchName(TEXT("Material"));
	// Enemies and the environment.
	constexpr uint8 MeleeDamageTargets = 6;
}

// Prepares the data every later sweep relies on: the sphere list, one remembered position per
// sphere, and the shared query settings. The secondary tick, which drives the sweeps, is enabled
// last.
void AMeleeWeaponBase::BeginPlay()
{
	Super::BeginPlay();
	DamageShapes.Reset();
	GetComponents<USphereComponent>(DamageShapes);
	for (USphereComponent* Shape : DamageShapes)
	{
		// The spheres never collide by themselves. They only serve as templates: the sweep code
		// reads their radius, offset, object type and channel responses and issues its own world
		// queries.
		Shape->SetCollisionEnabled(ECollisionEnabled::NoCollision);
	}
	// Runs parallel to DamageShapes, entry by entry, so any change to the sphere list after this
	// point needs a matching change here.
	PreviousDamageShapePositions.Init(FVector::ZeroVector, DamageShapes.Num());
	TraceQueryParams = FCollisionQueryParams(TEXT("MeleeTrace"), false, this);
	// The wielder stands inside the blade's arc, so without this the sweeps would report the owner
	// as a hit.
	TraceQueryParams.AddIgnoredActor(GetOwner());
	TraceQueryParams.bReturnPhysicalMaterial = true;
	if (!IsValid(VDM))
	{
		VDM = UVegetationDisplacementManagerComponent::TryGetInstance(this);
	}
	SetSecondaryActorTickEnabled(true);
}

void AMeleeWeaponBase::TickSecondary(float DeltaSeconds)
{
	UAnimInstance* Anim = GetOwnerAnimInstance();
	// A sweep still in progress passes this test even after the window has closed. That gives one
	// last tick to cover the stretch between the previous position and the window's end.
	if (!bIsInMelee || Anim == nullptr || (!bDamageWindowActive && !bSweepInProgress) || CurrentAttackData == nullptr || CurrentAttackData->Attack == nullptr)
	{
		return;
	}
	const float Position = Anim->Montage_GetPosition(CurrentAttackData->Attack->AnimMontageAttack);
	// The first slice starts at the window's start rather than at the current position, so a tick
	// that lands late in the window still covers its beginning.
	DoMeleeSweepTrace(bSweepInProgress ? LastSweepTime : DamageWindowStartTime, bDamageWindowActive ? Position : DamageWindowEndTime);
	LastSweepTime = Position;
	// Must follow the sweep, because DoMeleeSweepTrace reads the old value to choose between
	// stored and computed start positions. Once the window is closed this clears the flag, and the
	// next tick returns early.
	bSweepInProgress = bDamageWindowActive;
}

// Computes where a point on the blade is at any attack time by reading the attack's recorded
// curves instead of the live pose. This lets a sweep sample moments between two frames. Only the
// blade's motion is taken from Time; the mesh's world transform is the current one.
FVector AMeleeWeaponBase::GetDamageShapeLocation(const FVector& RelativeLocation, float Time) const
{
	const USkeletalMeshComponent* Mesh = OwnerMesh.Get();
	if (Mesh == nullptr)
	{
		// Without a mesh there is nothing to transform by, so the offset comes back unchanged and
		// is not a world position.
		return RelativeLocation;
	}
	const USkeletalMesh* Skeleton = Mesh->GetSkeletalMeshAsset();
	const FMeshSocketInfo* Socket = Skeleton != nullptr ? Skeleton->FindSocket(SwordSocketName) : nullptr;
	const FTransform SocketToBone = Socket != nullptr ? Socket->RelativeTransform : FTransform::Identity;
	FTransform BoneToComponent = FTransform::Identity;
	if (const UMeleeAttack* Attack = CurrentAttackData != nullptr ? CurrentAttackData->Attack : nullptr)
	{
		BoneToComponent = FTransform(Attack->TraceRotationCurve.Eval(Time, FQuat::Identity), Attack->TracePositionCurve.Eval(Time, FVector::ZeroVector));
	}
	// Transforms apply from left to right: socket space to bone, bone to component, component to
	// world. Reordering the factors would give a different position.
	return (SocketToBone * BoneToComponent * Mesh->GetComponentTransform()).TransformPosition(RelativeLocation);
}

// Sweeps each sphere along its path between two attack times, split into short straight steps that
// approximate the arc. Returns how many actors were newly hit. It stops at once if a hit ends the
// attack, leaving the remaining steps and spheres unswept.
int32 AMeleeWeaponBase::DoMeleeSweepTrace(float StartTime, float EndTime)
{
	SweepHits.Reset();
	UWorld* World = GetWorld();
	const UMeleeAttack* Attack = CurrentAttackData != nullptr ? CurrentAttackData->Attack : nullptr;
	if (DamageShapes.Num() == 0 || World == nullptr || Attack == nullptr)
	{
		return 0;
	}
	const float WeaponScale = GunMesh->GetComponentScale().Z;
	// One budget for the whole call, shared by all spheres and steps, so many targets in one slice
	// cannot spawn an unlimited number of effects. Hits beyond it still deal damage.
	int32 EffectBudget = MaxHitEffectsPerSweep;
	if (bDebugDrawMeleeTrace && GEngine != nullptr)
	{
		GEngine->AddOnScreenDebugMessage(-1, DebugDrawLifetime, FColor::Cyan, FString::Printf(TEXT("DamageShapes.Num() %d"), DamageShapes.Num()));
	}
	int32 NewlyHit = 0;
	for (int32 ShapeIndex = 0; ShapeIndex < DamageShapes.Num(); ++ShapeIndex)
	{
		const USphereComponent* Shape = DamageShapes[ShapeIndex];
		if (!IsValid(Shape))
		{
			continue;
		}
		const float Radius = Shape->GetScaledSphereRadius() * WeaponScale;
		const FVector Relative = Shape->GetRelativeLocation();
		// Continuing from the stored world position joins this slice to the last one even if the
		// owner has moved or turned since. Recomputing it with the current mesh transform would
		// leave a gap in the path.
		const FVector P0 = bSweepInProgress ? PreviousDamageShapePositions[ShapeIndex] : GetDamageShapeLocation(Relative, DamageWindowStartTime);
		const FVector P1 = GetDamageShapeLocation(Relative, EndTime);
		// The constant mode derives steps from time: 0.05 seconds at a rate of 90 gives 4.5. The
		// variable mode derives them from distance in sphere diameters: 100 units with radius 10
		// and interval 0.5 gives 100 / 10 = 10. A radius or interval of zero gives 0, which avoids
		// a division by zero.
		const float Steps = bUseConstantTraceFrameRate ? (EndTime - StartTime) * ConstantTraceFrameRate
														: (Radius > 0.f && VariableTracePointInterval > 0.f ? FVector::Dist(P0, P1) / (2.f * Radius * VariableTracePointInterval) : 0.f);
		// Rounds down and adds one, so 4.5 becomes 5 steps, 10 becomes 11, and 0 still gives one
		// direct sweep. A negative value, from an end time before the start time, gives no step at
		// all.
		const int32 StepCount = Steps < 0.f ? 0 : FMath::FloorToInt(Steps) + 1;
		FVector StepStart = P0;
		for (int32 StepIndex = 1; StepIndex <= StepCount; ++StepIndex)
		{
			const float Fraction = float(StepIndex) / float(StepCount);
			// Intermediate points are computed with the mesh where it is now, so the part of the
			// owner's move that had not happened yet is taken off. With four steps and a move of
			// 40 units, the first point is drawn back by 30 and the third by 10. The last step
			// uses P1 exactly, which keeps it equal to the position stored for the next slice.
			const FVector StepEnd = StepIndex == StepCount ? P1 : GetDamageShapeLocation(Relative, StartTime + (EndTime - StartTime) * Fraction) - LastMoveDelta * (1.f - Fraction);
			bool bEnemyAmongNew = false;
			const int32 Before = NewlyHit;
			// False means that the attack ended during the hit, so nothing more may be done in its
			// name, including the world reactions below.
			if (!SweepStep(*World, *Shape, StepStart, StepEnd, Radius, EffectBudget, NewlyHit, bEnemyAmongNew))
			{
				return NewlyHit;
			}
			if (Before != NewlyHit && bEnemyAmongNew)
			{
				NoteEnemyHitForFastCombo();
			}
			ReactWorldToStep(*Attack, StepStart, StepEnd, Radius);
			if (bDebugDrawMeleeTrace)
			{
				DrawDebugLine(World, StepStart, StepEnd, FColor::Yellow, false, DebugDrawLifetime, 0, DebugThickness);
				DrawDebugSphere(World, StepEnd, Radius, 8, FColor::Yellow, false, DebugDrawLifetime, 0, DebugThickness);
			}
			StepStart = StepEnd;
		}
		PreviousDamageShapePositions[ShapeIndex] = P1;
	}
	return NewlyHit;
}

// Sweeps one sphere over one step and handles each actor not yet hit by this attack. Both counters
// are carried across calls. Returns false when processing a hit cleared CurrentAttackData.
bool AMeleeWeaponBase::SweepStep(UWorld& World, const USphereComponent& Shape, const FVector& Start, const FVector& End, float Radius, int32& InOutEffectBudget, int32& InOutNewlyHit,
	bool& bOutEnemyAmongNew)
{
	// The template sphere's object type acts as the trace channel and its responses decide what is
	// overlapped or blocked, so the hit rules are set on the sphere components.
	World.SweepMultiByChannel(SweepHits, Start, End, FQuat::Identity, Shape.GetCollisionObjectType(), FCollisionShape::MakeSphere(Radius), TraceQueryParams,
		FCollisionResponseParams(Shape.GetCollisionResponseToChannels()));
	const FVector Direction = (End - Start).GetSafeNormal();
	for (const FHitResult& Hit : SweepHits)
	{
		AActor* Actor = Hit.GetActor();
		// One sweep can report several components of the same actor, and later steps or other
		// spheres can meet it again. DamagedActors reduces all of these to one hit.
		if (!IsValid(Actor) || DamagedActors.Contains(Actor))
		{
			continue;
		}
		// The result is not used: an actor that takes no damage is still recorded, counted and
		// given a hit effect.
		ProcessMeleeHit(Actor, Hit, Direction);
		DamagedActors.Add(Actor);
		// A hit on a part is a hit on what it belongs to: the attack does not hit that again.
		AActor* Connected = Actor->Implements<UConnectedActor>() ? IConnectedActor::Execute_GetConnectedActor(Actor) : nullptr;
		if (IsValid(Connected))
		{
			DamagedActors.Add(Connected);
		}
		if (bDebugDrawMeleeHitLocation)
		{
			DrawDebugSphere(&World, Hit.ImpactPoint, 5.f, 8, FColor::Red, false, DebugDrawLifetime, 0, DebugThickness);
		}
		// Damage and its listeners can end the attack, so this is checked again after every
		// processed hit.
		if (CurrentAttackData == nullptr)
		{
			++InOutNewlyHit;
			return false;
		}
		if (InOutEffectBudget > 0 && HitEffect != nullptr)
		{
			SpawnHitEffect(HitEffect, Hit);
			--InOutEffectBudget;
		}
		bOutEnemyAmongNew |= Actor->IsA<AEnemyBase>();
		++InOutNewlyHit;
	}
	return true;
}

// Runs for every completed step, whether or not it hit anything, so water and plants follow the
// same path as the damage. A strength or weight of zero turns the respective reaction off.
void AMeleeWeaponBase::ReactWorldToStep(const UMeleeAttack& Attack, const FVector& Start, const FVector& End, float Radius)
{
	if (Attack.FluidImpulseStrength > 0.f)
	{
		UFluidBlueprintLibrary::AddDirectionalImpulseCylinder(this, Start, End, Radius, Attack.FluidImpulseStrength);
	}
	if (Attack.VegetationDisplacementWeight > 0.f && IsValid(VDM))
	{
		VDM->AddEntityCapsule(Start, End, Radius, Attack.VegetationDisplacementWeight, Attack.VegetationDisplacementPow);
	}
}

void AMeleeWeaponBase::SpawnHitEffect(UClass* EffectClass, const FHitResult& Hit) const
{
	const UPrimitiveComponent* Component = Hit.GetComponent();
	// An overlap with an invisible component, such as a trigger volume, shows no effect. A
	// blocking hit does so even when its component is invisible.
	if (Component == nullptr || (!Hit.bBlockingHit && !Component->IsVisible()))
	{
		return;
	}
	// The launch is deferred so that the surface parameter and sound switch below are in place
	// before LaunchEffect starts the effect.
	AEffectContainer* Effect = SpawnMeleeEffect(EffectClass, FTransform(Hit.ImpactNormal.ToOrientationQuat(), Hit.ImpactPoint), true);
	if (Effect == nullptr)
	{
		return;
	}
	if (EffectClass == HitEffect.Get())
	{
		const TEnumAsByte<EPhysicalSurface> Surface = UZRNGameExBlueprintLibrary::DetermineSurfaceFromBlendWeights(Hit);
		Effect->SetIntParameter(SurfaceTypeParameterName, int32(Surface.GetValue()));
		if (UAkComponent* Sound = Effect->GetSoundComponent())
		{
			Sound->SetSwitch(nullptr, MaterialSwitchName, AEnvironmentManager::GetPhysicalSurfaceNameFromType(Surface).ToString());
		}
	}
	Effect->LaunchEffect();
}

AEffectContainer* AMeleeWeaponBase::SpawnMeleeEffect(UClass* EffectClass, const FTransform& Transform, bool bDeferLaunch) const
{
	if (EffectClass == nullptr)
	{
		return nullptr;
	}
	return UEffectContainerBlueprintLibrary::SpawnEffectContainerAtTransform(EffectClass, Transform, const_cast<AMeleeWeaponBase*>(this), bDeferLaunch);
}

void AMeleeWeaponBase::NoteEnemyHitForFastCombo()
{
	if (WeaponTweakables::MeleeAllowFastComboAfterHit.Get())
	{
		// Each further step with a new enemy restarts the timer at its full length.
		bFastComboTimerActive = true;
		FastComboTimer = WeaponTweakables::MeleeComboAfterHitTime.Get();
	}
}

// ---- Damage

float AMeleeWeaponBase::CalculateAttackDamageMultiplier(const FMeleeAttackData& AttackData) const
{
	// With a maximum combo length of 3 and a delta of 0.1, attack index 0 adds 0.2, index 1 adds
	// 0.1 and index 2 adds nothing.
	float Multiplier = GetActiveUpgrades().DamageModifier * AttackData.DamageMultiplier * GetMetaModifierDamageMultiplier();
	if (const APlayerCharacter* Player = OwnerPlayer.Get())
	{
		Multiplier *= Player->GetDamageMultiplier(this);
	}
	// The combo term is added after the products: earlier attacks of a long combo hit harder.
	return Multiplier + float(GetMaxComboLength() - CurrentAttackIndex - 1) * DamageMultiplierDeltaPerAttack;
}

// The flat upgrade bonus is added after scaling: a multiplier of 1.2 on 50 damage with a delta of
// 5 gives 65. The floor of zero keeps negative modifiers from producing negative damage.
float AMeleeWeaponBase::GetDescriptorDamage(const FMeleeAttackData& AttackData, const FCorvainDamageDescriptor& Descriptor) const
{
	return FMath::Max(CalculateAttackDamageMultiplier(AttackData) * Descriptor.Damage + GetActiveUpgrades().DamageDelta, 0.f);
}

// Dereferences CurrentAttackData without a check, so callers must make sure an attack is running,
// and check again after anything that may have ended it.
FCorvainDamageEvent AMeleeWeaponBase::MakeMeleeDamageEvent(const FCorvainDamageDescriptor& Descriptor, const FVector& ImpactPoint, const FVector& Direction) const
{
	APlayerCharacter* Player = OwnerPlayer.Get();
	FCorvainDamageEvent Event(Descriptor.DamageTypeClass, MeleeDamageTargets, GetDescriptorDamage(*CurrentAttackData, Descriptor), 0.f, ImpactPoint, nullptr, NAME_None,
		const_cast<AMeleeWeaponBase*>(this), Player != nullptr ? Player->GetController() : nullptr, Player);
	Event.Descriptor.SourceType = EDamageSourceType::Melee;
	Event.DamageDirection = Direction;
	// Names the attack, so the host takes one attack's hit on an actor once.
	Event.FiringEventId = AttackSerial;
	return Event;
}

// Applies every damage descriptor of the current attack to one actor, then the hit stop. Returns
// false only if the actor or attack does not qualify; true also covers an attack that ended
// partway through.
bool AMeleeWeaponBase::ProcessMeleeHit(AActor* Actor, const FHitResult& Hit, const FVector& Direction)
{
	if (!IsValid(Actor) || !Actor->bCanBeDamaged || Actor == GetOwner() || CurrentAttackData == nullptr || CurrentAttackData->Attack == nullptr)
	{
		return false;
	}
	// A local copy, because the strong slash is appended to it and must not end up in the attack's
	// own list. It also keeps the loop valid if a hit ends the attack.
	TArray<FCorvainDamageDescriptor> Damages = CurrentAttackData->Attack->Damages;
	if (!StrongSlashUpgradesFeatureFlag.IsNone() && UCorvainGameplayStatics::IsFeatureEnabledForActor(OwnerPlayer.Get(), StrongSlashUpgradesFeatureFlag, false))
	{
		Damages.Add(StrongSlashDamageDescriptor);
	}
	const AEnemyBase* Enemy = Cast<AEnemyBase>(Actor);
	const UHealthComponent* Health = Enemy != nullptr ? Enemy->GetHealthComponent() : nullptr;
	// Read before any damage, so a kill is only counted for an enemy that was alive when the blade
	// reached it. Striking a corpse is no kill.
	const bool bLivingEnemy = Health != nullptr && Health->IsAlive();
	bool bKilled = false;
	for (const FCorvainDamageDescriptor& Descriptor : Damages)
	{
		const FCorvainDamageEvent Event = MakeMeleeDamageEvent(Descriptor, Hit.ImpactPoint, Direction);
		UCorvainDamageUtil::ApplyCorvainPointDamage(Actor, Event, Hit);
		// Once set it stays set through the remaining descriptors. A health component that is no
		// longer valid after the damage counts as a kill too.
		bKilled |= bLivingEnemy && !(IsValid(Health) && Health->IsAlive());
		MeleeDamagedActorDelegate.Broadcast(Actor, Event);
		if (CurrentAttackData == nullptr)
		{
			return true;
		}
	}
	if (ApplyHitStop(*Actor, bLivingEnemy, bKilled) && HitPauseHitEffect != nullptr)
	{
		SpawnHitEffect(HitPauseHitEffect, Hit);
	}
	return true;
}

// ---- Hit stops

bool AMeleeWeaponBase::ApplyHitStop(AActor& Target, bool bLivingEnemy, bool bKilled)
{
	const UMeleeAttack* Attack = CurrentAttackData != nullptr ? CurrentAttackData->Attack : nullptr;
	if (!bUseTimeDilations || Attack == nullptr || (!bLivingEnemy && !Target.Implements<UMeleeReactionInterface>()))
	{
		return false;
	}
	const float Strength = bKilled ? Attack->KillStopStrength : Attack->HitStopStrength;
	if (!(Strength > 0.f))
	{
		return false;
	}
	FTransientTimeDilation Dilation;
	Dilation.Name = TimeDilationMeleeHitStopName;
	Dilation.HoldTime = bKilled ? Attack->KillStopDuration : Attack->HitStopDuration;
	Dilation.BlendInTime = bKilled ? Attack->KillStopIn : Attack->HitStopIn;
	Dilation.BlendOutTime = bKilled ? Attack->KillStopOut : Attack->HitStopOut;
	// A speed of 0 would freeze the owner's own timers, so the owner keeps at least a thousandth.
	const float StoppedSpeed = FMath::Max(1.f - Strength, 0.001f);
	Dilation.Dilation = StoppedSpeed;
	const EHitStopRecipent Recipient = Attack->HitStopRecipent;
	// A client's own moves carry its stop: their times are already slowed. Its pawn on the host
	// is moved by those moves, and a stop here would also cut the time the host lets each move
	// take, so that copy is left at its speed.
	const bool bMovedByClientMoves = HasAuthority() && !IsOwnerLocallyControlled();
	if ((Recipient == EHitStopRecipent::Instigator || Recipient == EHitStopRecipent::Both) && !bMovedByClientMoves)
	{
		PushHitStop(OwnerTimeDilation.Get(), Dilation);
	}
	UTimeDilationComponent* TargetDilation = Recipient == EHitStopRecipent::HitTarget || Recipient == EHitStopRecipent::Both ? Target.FindComponentByClass<UTimeDilationComponent>() : nullptr;
	if (IsValid(TargetDilation))
	{
		TargetDilation->AddTimeDilationName(TimeDilationMeleeHitStopName);
		const AEnemyBase* Enemy = Cast<AEnemyBase>(&Target);
		// The owner's copy has already been pushed, so this change reaches the target alone. At
		// strength 1 such an enemy stops completely, while the owner runs on at 0.001.
		if (Enemy != nullptr && !Enemy->ShouldClampMeleeHitTimeDilation())
		{
			Dilation.Dilation = 1.f - Strength;
		}
		PushHitStop(TargetDilation, Dilation);
	}
	return true;
}

void AMeleeWeaponBase::PushHitStop(UTimeDilationComponent* Component, const FTransientTimeDilation& Dilation)
{
	if (!IsValid(Component))
	{
		return;
	}
	const int32 Handle = Component->PushTimeDilation(Dilation);
	// Handles are kept only while fast combos are allowed, since PopHitStops needs them to end a
	// stop early. Otherwise the stop runs its own course.
	if (WeaponTweakables::MeleeAllowFastComboAfterHit.Get())
	{
		HitStopRecords.Add({Handle, Component});
	}
}

void AMeleeWeaponBase::PopHitStops()
{
	for (const FHitStopRecord& Record : HitStopRecords)
	{
		// The component may have gone since the stop was pushed, in which case there is nothing
		// left to undo.
		if (UTimeDilationComponent* Component = Record.Component.Get())
		{
			Component->PopTimeDilation(Record.Handle);
		}
	}
	HitStopRecords.Reset();
}

// Deals the attack's area damage around Origin, one radial event per descriptor. The effect
// follows the damage and is skipped if the damage ended the attack.
void AMeleeWeaponBase::AreaAttack(const FMeleeAttackData& AttackData, const FVector& Origin)
{
	const UMeleeAttack* Attack = AttackData.Attack;
	if (Attack == nullptr || CurrentAttackData == nullptr)
	{
		return;
	}
	// Copied so that the loop does not depend on the attack's data once damage has been applied.
	const TArray<FCorvainDamageDescriptor> Damages = Attack->AreaAttackDamages;
	for (const FCorvainDamageDescriptor& Descriptor : Damages)
	{
		FCorvainDamageEvent Event = MakeMeleeDamageEvent(Descriptor, Origin, FVector::ZeroVector);
		Event.Descriptor.Impulse = Attack->AreaAttackImpulse;
		Event.Descriptor.RadialData.DamageRadius = Attack->AreaAttackRadius;
		// The same damage at the edge as at the centre.
		Event.Descriptor.RadialData.OuterDamage = Event.Descriptor.Damage;
		Event.Descriptor.RadialData.Falloff = Attack->AreaAttackFalloff;
		UCorvainDamageUtil::ApplyCorvainRadialDamage(this, Event);
		if (CurrentAttackData == nullptr)
		{
			return;
		}
	}
	SpawnMeleeEffect(Attack->AreaAttackEffect, FTransform(Origin));
}

// ---- Bounds of a client's hits

namespace
{
	template <typename FVisit>
	void ForEachAttack(const AMeleeWeaponBase& Weapon, FVisit&& Visit)
	{
		// Both upper bounds below rest on this list. An attack set left out of it could deal more
		// damage or more events than they allow for.
		for (const FMeleeAttackSet* Set : {&Weapon.AttackSetMoving, &Weapon.AttackSetIdle, &Weapon.AttackSetAir, &Weapon.AdrenalineAttackSetMoving, &Weapon.AdrenalineAttackSetMovingShort,
				 &Weapon.AdrenalineAttackSetIdle, &Weapon.AdrenalineAttackSetAir})
		{
			for (const FMeleeAttackData& Data : Set->AttackData)
			{
				Visit(Data);
			}
			Visit(Set->ChargedAttack);
		}
	}
}

// Upper bound for a single damage event over every attack the weapon has, built from the same
// terms as CalculateAttackDamageMultiplier and GetDescriptorDamage. Changes to those formulas must
// be carried over here, or legitimate hits could exceed the bound.
float AMeleeWeaponBase::GetMostDamageOfOneHit() const
{
	// Negative factors are raised to zero one by one, so two of them cannot multiply into a
	// positive value. Without a player the factor is 1, matching the damage calculation, which
	// then skips it.
	const float Owner = (OwnerPlayer.IsValid() ? FMath::Max(OwnerPlayer->GetDamageMultiplier(this), 0.f) : 1.f) * FMath::Max(GetMetaModifierDamageMultiplier(), 0.f);
	// The combo term is largest before a melee's first attack (index -1).
	const float ComboTerm = FMath::Max(float(GetMaxComboLength()) * DamageMultiplierDeltaPerAttack, 0.f);
	const FGunUpgrades& Upgrades = GetActiveUpgrades();
	float Most = 0.f;
	ForEachAttack(*this, [&](const FMeleeAttackData& Data)
		{
			if (Data.Attack == nullptr)
			{
				return;
			}
			// With a modifier of 1.5, an attack multiplier of 2, an owner factor of 1 and a combo
			// term of 0.3 this is 3.3. A descriptor of 40 with a delta of 5 then gives 137.
			const float Multiplier = FMath::Max(Upgrades.DamageModifier * Data.DamageMultiplier * Owner, 0.f) + ComboTerm;
			for (const TArray<FCorvainDamageDescriptor>* List : {&Data.Attack->Damages, &Data.Attack->AreaAttackDamages})
			{
				for (const FCorvainDamageDescriptor& Descriptor : *List)
				{
					Most = FMath::Max(Most, Multiplier * Descriptor.Damage + Upgrades.DamageDelta);
				}
			}
			// Only the flag's name is tested, not whether the feature is enabled for this player,
			// so the bound is never too low on that account.
			if (!StrongSlashUpgradesFeatureFlag.IsNone())
			{
				Most = FMath::Max(Most, Multiplier * StrongSlashDamageDescriptor.Damage + Upgrades.DamageDelta);
			}
		});
	return Most;
}

// Upper bound for the number of damage events one attack deals to one actor in a single blade hit
// or area hit. The two are compared, not added: two blade damages plus a strong slash against one
// area damage gives 3. The result is at least 1, even with no attacks set.
int32 AMeleeWeaponBase::GetMostEventsOfOneHit() const
{
	int32 Most = 1;
	ForEachAttack(*this, [&](const FMeleeAttackData& Data)
		{
			if (Data.Attack != nullptr)
			{
				// A strong slash adds one event to a blade's hit.
				const int32 StrongSlash = StrongSlashUpgradesFeatureFlag.IsNone() ? 0 : 1;
				Most = FMath::Max(Most, FMath::Max(Data.Attack->Damages.Num() + StrongSlash, Data.Attack->AreaAttackDamages.Num()));
			}
		});
	return Most;
}
