/*
 * Runs an enemy's death from the moment it is entered until its corpse is due to go. Entering
 * files the death animation request, builds the effects inactive into DeathPCs and arranges
 * destruction, unless the corpse is waiting for that request to end. Ticks then start the effects
 * and the ragdoll by comparing RunningTime with their wait times, while HandleDeathEvent can start
 * either one earlier. The two bTriggered flags are shared by both routes, so neither route repeats
 * what the other has started.
 */
#include "Game/Enemies/StandardEnemyDeathBehavior.h"

#include "AkComponent.h"
#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "CorvainNames.h"
#include "EffectContainerBlueprintLibrary.h"
#include "Game/Animation/AnimRequestRuntimeData_EnemyDamagedEvent.h"
#include "Game/Characters/SoftCollisionActor.h"
#include "Game/Components/AnimationMessagingComponent.h"
#include "Game/Components/CharacterSoftCollisionComponent.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/EnemyTweakables.h"
#include "Game/Enemies/RagdollEnemyDeathBehavior.h"
#include "KZWParticleComponent.h"
#include "Quillark.h"

namespace StandardDeathNames
{
const FName AabbMin(TEXT("aabb_min"));
const FName AabbMax(TEXT("aabb_max"));
const FName HitPos(TEXT("hit_pos"));
const FName HitDir(TEXT("hit_dir"));
const FName Lifetime(TEXT("lifetime"));
const FName UserData(TEXT("user_data"));
const FName UserData2(TEXT("user_data2"));
const FName Color(TEXT("color"));
const FName Phase(TEXT("phase"));
const FName SocketPos(TEXT("socket_pos"));
const FName VelMultiplier(TEXT("vel_multiplier"));
}

namespace
{
// Below this an effect run has no length to count its phase in.
constexpr float MinDeathPfxDuration = 0.0001f;
// The particle component's first option bit, which every death effect carries.
constexpr int32 DeathEffectOptionFlag = 1;

// IsBeingDestroyed also rules out a component whose destruction has begun while the object itself
// still counts as valid.
bool IsLiveDeathComponent(const UActorComponent* Component)
{
	return IsValid(Component) && !Component->IsBeingDestroyed();
}
}

UStandardEnemyDeathBehavior::UStandardEnemyDeathBehavior()
{
	InitStandardDefaults();
}

UStandardEnemyDeathBehavior::UStandardEnemyDeathBehavior(const FObjectInitializer& ObjectInitializer)
	: UEnemyDeathBehaviorBase(ObjectInitializer)
{
	InitStandardDefaults();
}

// Shared by both constructors, so the defaults are the same whichever one builds the object.
void UStandardEnemyDeathBehavior::InitStandardDefaults()
{
	PostDeathLifeSpan = 5.f;
	ParticleMultipliers.Add(StandardDeathNames::VelMultiplier, 1.f);
	DeathAnimRequest = FAnimationRequestDescriptor(UAnimRequestRuntimeData_EnemyDamagedEvent::StaticClass());
}

// The base class decides first; an enemy without a character mesh is then refused, since the
// ragdoll and the effects' attachment work on that mesh.
bool UStandardEnemyDeathBehavior::CanRunBehavior_Implementation(const FCorvainDamageEvent& DamageEvent, AEnemyBase* Enemy) const
{
	return UEnemyDeathBehaviorBase::CanRunBehavior_Implementation(DamageEvent, Enemy) && URagdollEnemyDeathBehavior::HasCharacterMesh(Enemy);
}

void UStandardEnemyDeathBehavior::EnterBehavior_Implementation()
{
	if (!IsEnemyValid())
	{
		return;
	}
	// Filled before the request is added, so the hit is already in the runtime data when the
	// request goes out.
	FillDeathAnimRequestData();
	EnemyCharacter->GetAnimationMessagingComponent()->AddAnimationRequestFromDescriptor(this, DeathAnimRequest, true);
	// Decided here but acted on at the end, after the effects and containers have been made on the
	// enemy.
	bSetupDestructionOnEnter = !bWaitingForAnimRequest;
	CacheDeathPfx();
	for (const TSubclassOf<AEffectContainer>& ContainerClass : DeathEffectContainers)
	{
		// The enemy is checked again for each container, because spawning the one before may have
		// run code that removed it.
		if (ContainerClass != nullptr && IsEnemyValid())
		{
			UEffectContainerBlueprintLibrary::SpawnEffectContainer(ContainerClass.Get(), EnemyCharacter);
		}
	}
	if (bSetupDestructionOnEnter)
	{
		SetupDestruction();
	}
}

void UStandardEnemyDeathBehavior::FillDeathAnimRequestData()
{
	UAnimationMessagingComponent* Messaging = EnemyCharacter->GetAnimationMessagingComponent();
	if (!IsLiveDeathComponent(Messaging))
	{
		return;
	}
	// The cast fails when content has chosen another runtime data class; the request then goes out
	// without the hit's details.
	if (UAnimRequestRuntimeData_EnemyDamagedEvent* Data = Cast<UAnimRequestRuntimeData_EnemyDamagedEvent>(Messaging->GetRuntimeDataOfClass(DeathAnimRequest.RuntimeDataClass)))
	{
		Data->DamageEvent = DeathDamageEvent;
		Data->Location = DeathDamageEvent.ImpactPoint;
	}
}

void UStandardEnemyDeathBehavior::CacheDeathPfx_Implementation()
{
	SpawnIndividualDeathPfx(DeathPfx);
	for (const FName& EffectName : DeathPfxs)
	{
		SpawnIndividualDeathPfx(EffectName);
	}
}

void UStandardEnemyDeathBehavior::SpawnIndividualDeathPfx(FName EffectName)
{
	if (EffectName.IsNone() || !IsEnemyValid())
	{
		return;
	}
	// The counter keeps names unique within the enemy, giving DeathKZWParticle_0, then
	// DeathKZWParticle_1. It advances only past the checks above, so skipped names leave no gaps.
	const FName ComponentName(*FString::Printf(TEXT("DeathKZWParticle_%i"), SpawnedParticleCount++));
	UKZWParticleComponent* Effect = NewObject<UKZWParticleComponent>(EnemyCharacter, ComponentName);
	// DeathPCs is a reflected property, so the garbage collector sees these references.
	DeathPCs.Add(Effect);
	Effect->OptionFlags |= DeathEffectOptionFlag;
	Effect->SetAutoActivate(false);
	Effect->SetEffectName(EffectName);
	// Placement and inputs are set before registration, so the component enters the world already
	// configured.
	SetEffectPlacement(*Effect);
	SetEffectInputs(*Effect);
	DeathPCStartTime = RunningTime;
	Effect->RegisterComponent();
	Effect->Deactivate();
}

void UStandardEnemyDeathBehavior::SetEffectPlacement(UKZWParticleComponent& Effect) const
{
	USkeletalMeshComponent* CharacterMesh = EnemyCharacter->GetMesh();
	if (IsLiveDeathComponent(CharacterMesh))
	{
		Effect.AttachToComponent(CharacterMesh, FAttachmentTransformRules::KeepRelativeTransform, bIgnoreSocketAttachment ? NAME_None : DeathPfxSocket);
		Effect.SetSkeletalMeshComponent(DeathPfxMeshResource, CharacterMesh);
	}
	// The body's bounds: our skinned meshes carry no geometry, so the capsule stands for them.
	const UCapsuleComponent* Capsule = EnemyCharacter->GetCapsuleComponent();
	// The box is the capsule's centre plus and minus its scaled size: centre (0, 0, 90), radius 40
	// and half height 90 give (-40, -40, 0) to (40, 40, 180). Without a capsule it shrinks to a
	// point at the actor's location.
	const FVector Origin = Capsule != nullptr ? Capsule->GetComponentLocation() : EnemyCharacter->GetActorLocation();
	const FVector Extent = Capsule != nullptr ? FVector(Capsule->GetScaledCapsuleRadius(), Capsule->GetScaledCapsuleRadius(), Capsule->GetScaledCapsuleHalfHeight())
											  : FVector::ZeroVector;
	Effect.SetVectorParameter(StandardDeathNames::AabbMin, Origin - Extent);
	Effect.SetVectorParameter(StandardDeathNames::AabbMax, Origin + Extent);
	Effect.SetUsingAbsoluteLocation(false);
	Effect.SetUsingAbsoluteRotation(false);
	Effect.SetUsingAbsoluteScale(false);
	// With an identity relative transform the effect sits exactly on the socket, or on the mesh's
	// own origin when no socket is used.
	Effect.SetRelativeTransform(FTransform::Identity);
}

void UStandardEnemyDeathBehavior::SetEffectInputs(UKZWParticleComponent& Effect) const
{
	const USceneComponent* Root = EnemyCharacter->GetRootComponent();
	const FVector& Impact = DeathDamageEvent.ImpactPoint;
	const FVector& Direction = DeathDamageEvent.DamageDirection;
	const FVector RootLocation = Root != nullptr ? Root->GetComponentLocation() : FVector::ZeroVector;
	const FVector RootForward = Root != nullptr ? Root->GetComponentRotation().Vector() : FVector::ZeroVector;
	// A zero vector stands for a missing value: the hit position falls back to the root's location
	// and the direction to the root's forward.
	Effect.SetVectorParameter(StandardDeathNames::HitPos, !Impact.IsZero() ? Impact : RootLocation);
	Effect.SetVectorParameter(StandardDeathNames::HitDir, !Direction.IsZero() ? Direction : RootForward);
	const float LifeSpanLeft = EnemyCharacter->GetLifeSpan();
	// An actor with no life span running reports zero, and the effect is then told
	// PostDeathLifeSpan, 5 by default.
	Effect.SetFloatParameter(StandardDeathNames::Lifetime, LifeSpanLeft > 0.f ? LifeSpanLeft : PostDeathLifeSpan);
	// The slots are positional, so an effect reading user_data depends on this order: collision
	// radius, continuous radius, amount, then debug drawing as 1 or 0.
	Effect.SetFloat4Parameter(StandardDeathNames::UserData,
		FVector4(AudioParams.CollisionEventRadius, AudioParams.ContinuousEventRadius, AudioParams.EventAmount, AudioParams.bDebugDraw ? 1.f : 0.f));
	Effect.SetFloat4Parameter(StandardDeathNames::UserData2, FVector4(AudioParams.VelocityThreshold, 0.f, 0.f, 0.f));
	for (const TPair<FName, UObject*>& Binding : TextureBindings)
	{
		Effect.SetTextureParameter(Binding.Key, Binding.Value);
	}
	for (const TPair<FName, float>& Multiplier : ParticleMultipliers)
	{
		Effect.SetFloatParameter(Multiplier.Key, Multiplier.Value);
	}
	const FEnemyParticleColorOverrideSettings ParticleColors = EnemyCharacter->GetParticleColors();
	const FParticleColorOverride* DeathColor = ParticleColors.Colors.Find(EEnemyParticleColorType::Death);
	// Without an entry that asks for an override the colour input is not set here at all.
	if (DeathColor != nullptr && DeathColor->bUseOverride)
	{
		Effect.SetColorParameter(StandardDeathNames::Color, FLinearColor(DeathColor->Color));
	}
	Effect.SetFloatParameter(StandardDeathNames::Phase, 0.f);
}

void UStandardEnemyDeathBehavior::SpawnDeathPfx_Implementation()
{
	// Set before anything can return, so the tick does not try again even if the enemy is gone.
	bTriggeredPfx = true;
	for (UKZWParticleComponent* Effect : DeathPCs)
	{
		if (IsLiveDeathComponent(Effect))
		{
			Effect->ActivateSystem(true);
		}
	}
	if (!IsEnemyValid())
	{
		return;
	}
	UAkComponent* Sounds = EnemyCharacter->GetSoundsComponent();
	for (UAkAudioEvent* Sound : DeathSounds)
	{
		if (IsLiveDeathComponent(Sounds) && Sound != nullptr)
		{
			Sounds->PostAkEvent(Sound);
		}
	}
	// From here on the corpse stops blocking: soft collision, mesh, capsule and the soft collision
	// primitive are all switched off.
	EnemyCharacter->GetSoftCollisionComponent()->Deactivate();
	if (USkeletalMeshComponent* CharacterMesh = EnemyCharacter->GetMesh())
	{
		CharacterMesh->SetCollisionEnabled(ECollisionEnabled::NoCollision);
	}
	if (UCapsuleComponent* Capsule = EnemyCharacter->GetCapsuleComponent())
	{
		Capsule->SetCollisionEnabled(ECollisionEnabled::NoCollision);
	}
	if (UPrimitiveComponent* SoftPrimitive = ISoftCollisionActor::Execute_GetSoftCollisionPrimitive(EnemyCharacter); IsLiveDeathComponent(SoftPrimitive))
	{
		SoftPrimitive->SetCollisionEnabled(ECollisionEnabled::NoCollision);
	}
	// Starts the countdown that TickBehavior runs down. It hides the body only on reaching zero
	// from above, so a delay of 0 or less leaves the body visible.
	HideCharacterMeshFrameCountdown = PostPfxMeshHideDelay;
}

void UStandardEnemyDeathBehavior::TriggerRagdoll_Implementation()
{
	// Also set when the mesh turns out to be unusable or already simulating, so the attempt is
	// made once and not on every tick.
	bTriggeredRagdoll = true;
	USkeletalMeshComponent* CharacterMesh = IsEnemyValid() ? EnemyCharacter->GetMesh() : nullptr;
	if (!IsLiveDeathComponent(CharacterMesh) || CharacterMesh->IsSimulatingPhysics())
	{
		return;
	}
	// The profile comes before simulation, because bodies need collision with physics enabled to
	// simulate. The capsule is then switched off so that the ragdoll does not collide with it.
	CharacterMesh->SetCollisionProfileName(CorvainEnemiesNames::Ragdoll, true);
	if (UCapsuleComponent* Capsule = EnemyCharacter->GetCapsuleComponent())
	{
		Capsule->SetCollisionEnabled(ECollisionEnabled::NoCollision);
	}
	CharacterMesh->SetSimulatePhysics(true);
	// Clearing comes before the owner's velocity and the damage impulse are added; done later it
	// would wipe both out.
	if (bSetZeroVelocityOnRagdollStart)
	{
		CharacterMesh->SetAllPhysicsLinearVelocity(FVector::ZeroVector);
		CharacterMesh->SetAllPhysicsAngularVelocityInDegrees(FVector::ZeroVector);
	}
	if (bAddOwnerVelocityToRagdoll)
	{
		// The last argument makes this a change of velocity, so the body's mass does not matter.
		CharacterMesh->AddImpulse(EnemyCharacter->GetVelocity(), NAME_None, true);
	}
	if (bApplyImpulseFromDamage)
	{
		ApplyRagdollImpulse(*CharacterMesh);
	}
}

void UStandardEnemyDeathBehavior::ApplyRagdollImpulse(USkeletalMeshComponent& CharacterMesh) const
{
	const FVector Direction = URagdollEnemyDeathBehavior::SafeDirection(DeathDamageEvent.DamageDirection);
	// Without a usable direction there is no push at all, not even the minimum one.
	if (Direction.IsZero())
	{
		return;
	}
	// The minimum is a floor on the strength: with 10 per damage and 25 damage the push is 250,
	// but a minimum of 400 raises it to 400.
	const FVector Impulse = Direction * FMath::Max(ImpulseForcePerDamage * DeathDamageEvent.Descriptor.Damage, MinRagdollImpulse);
	if (bApplyImpulseAtDamageLocation)
	{
		// This impulse is divided by the body's mass, whereas the other branch changes velocity
		// directly, so the same tuning values act very differently in the two.
		CharacterMesh.AddImpulseAtLocation(Impulse, DeathDamageEvent.ImpactPoint);
	}
	else
	{
		CharacterMesh.AddImpulse(Impulse, NAME_None, true);
	}
}

void UStandardEnemyDeathBehavior::TickBehavior_Implementation(float DeltaTime)
{
	// While the corpse waits, nothing below runs. RunningTime may pass the wait times meanwhile,
	// so effects and ragdoll can both start on the tick the wait ends.
	if (bWaitingForAnimRequest && !GiveUpWaitingForAnimRequest())
	{
		return;
	}
	// Counted before the effects can start below, so the starting tick is not included: a delay of
	// 3 set on one tick goes 2, 1, 0 over the next three, and the third hides the body.
	if (HideCharacterMeshFrameCountdown > 0 && --HideCharacterMeshFrameCountdown == 0)
	{
		HideBody();
	}
	if (!bTriggeredPfx && bAutoTriggerPfx && RunningTime > PfxWaitTime)
	{
		SpawnDeathPfx();
	}
	if (!bTriggeredRagdoll && bAutoTriggerRagdoll && RunningTime > RagdollWaitTime)
	{
		TriggerRagdoll();
	}
	UpdateEffectPhases();
}

// Returns true only when the wait was dropped on this call and the enemy is still valid, so the
// tick may go on.
bool UStandardEnemyDeathBehavior::GiveUpWaitingForAnimRequest()
{
	const float FallbackTime = EnemyTweakables::DeathAnimRequestFallbackTime.Get();
	// A fallback time of zero or less turns the fallback off, and the wait then lasts until the
	// request ends.
	if (FallbackTime <= 0.f || RunningTime < FallbackTime)
	{
		return false;
	}
	UE_LOG(LogQuillark, Warning, TEXT("%s: the death animation of %s has not ended after %.1f s; its corpse goes without it"), *GetName(),
		IsEnemyValid() ? *EnemyCharacter->GetName() : TEXT("an enemy"), RunningTime);
	bWaitingForAnimRequest = false;
	SetupDestruction();
	return IsEnemyValid();
}

void UStandardEnemyDeathBehavior::HideBody()
{
	if (USkeletalMeshComponent* CharacterMesh = EnemyCharacter->GetMesh())
	{
		// Hiding propagates to attached children, which include the death effects; the loop below
		// shows those again without touching their own children.
		CharacterMesh->SetVisibility(false, true);
	}
	EnemyCharacter->SetActorEnableCollision(false);
	for (UKZWParticleComponent* Effect : DeathPCs)
	{
		if (IsLiveDeathComponent(Effect))
		{
			Effect->SetVisibility(true, false);
		}
	}
}

void UStandardEnemyDeathBehavior::UpdateEffectPhases() const
{
	const USkeletalMeshComponent* CharacterMesh = IsEnemyValid() ? EnemyCharacter->GetMesh() : nullptr;
	for (UKZWParticleComponent* Effect : DeathPCs)
	{
		if (!IsLiveDeathComponent(Effect))
		{
			continue;
		}
		// A shorter duration skips the division, so the phase keeps its last value, 0 from
		// SetEffectInputs if it was never updated.
		if (DeathPfxDuration > MinDeathPfxDuration)
		{
			Effect->SetFloatParameter(StandardDeathNames::Phase, (RunningTime - DeathPCStartTime) / DeathPfxDuration);
		}
		// The socket's world position is sent every tick, even when bIgnoreSocketAttachment keeps
		// the effect attached to the mesh itself.
		if (!DeathPfxSocket.IsNone() && CharacterMesh != nullptr)
		{
			Effect->SetVectorParameter(StandardDeathNames::SocketPos, CharacterMesh->GetSocketLocation(DeathPfxSocket));
		}
	}
}

void UStandardEnemyDeathBehavior::HandleDeathEvent(EEnemyDeathEvent DeathEvent, float CustomDuration)
{
	switch (DeathEvent)
	{
	case EEnemyDeathEvent::EnableEffects:
		if (!bTriggeredPfx)
		{
			SpawnDeathPfx();
			// A custom duration counts only when this event is what starts the effects; zero or
			// less keeps the configured one.
			if (CustomDuration > 0.f)
			{
				DeathPfxDuration = CustomDuration;
			}
		}
		break;
	case EEnemyDeathEvent::EnableRagdoll:
		if (!bTriggeredRagdoll)
		{
			TriggerRagdoll();
		}
		break;
	default:
		break;
	}
}

void UStandardEnemyDeathBehavior::HandleAnimationRequestEvent_Implementation(UAnimRequestDescriptionData_Base* RequestData, EAnimationRequestEventType EventType)
{
	// Fulfilled, cancelled and declined all end the wait, so an animation that never plays does
	// not hold the corpse. Other events change nothing.
	if (EventType == EAnimationRequestEventType::RequestFulfilled || EventType == EAnimationRequestEventType::RequestCancelled
		|| EventType == EAnimationRequestEventType::RequestDeclined)
	{
		bWaitingForAnimRequest = false;
		SetupDestruction();
	}
}

void UStandardEnemyDeathBehavior::BeginPlay()
{
	Super::BeginPlay();
	UKZWManagerComponent* Particles = UKZWManagerComponent::TryGetInstance(this);
	// Without a manager no handles are taken, and EndPlay then has nothing to release.
	if (!IsValid(Particles))
	{
		return;
	}
	if (!DeathPfx.IsNone())
	{
		PreloadHandles.Add(Particles->PreloadEffect(DeathPfx));
	}
	for (const FName& EffectName : DeathPfxs)
	{
		if (!EffectName.IsNone())
		{
			PreloadHandles.Add(Particles->PreloadEffect(EffectName));
		}
	}
}

void UStandardEnemyDeathBehavior::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	for (FKZWEffectPreloadHandle& Handle : PreloadHandles)
	{
		Handle.Release();
	}
	// Emptied after the release so that no released handle stays behind.
	PreloadHandles.Reset();
	Super::EndPlay(EndPlayReason);
}
