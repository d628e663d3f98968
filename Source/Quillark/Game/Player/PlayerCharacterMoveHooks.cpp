// The player's part of each predicted movement step: the movement settings of the frame, the update
// before every step (acceleration mode, ground movement commit, gravity, braking, pushes, attribute
// easing, sprint, hit reactions), the maximum speed the step asks for, and the acceleration,
// friction, floor and fall bookkeeping after it. Replays run the same steps.

#include "Game/Player/PlayerCharacter.h"

#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/World.h"
#include "Game/Components/DashAbilityComponent.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/HookShotAbilityComponent.h"
#include "Game/Components/PlayerAbilitySystemComponent.h"
#include "Game/Components/PlayerAttributeSet.h"
#include "Game/Components/PlayerMovementComponent.h"
#include "Game/Components/PlayerMovementTweakables.h"
#include "Game/Player/PlayerTweakables.h"
#include "Game/Social/CorvainSocialManager.h"
#include "Game/Weapons/MeleeWeaponBase.h"
#include "Game/Weapons/PlayerGun.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "HAL/IConsoleManager.h"

using namespace PlayerMovementTweakables;

namespace PlayerCharacterMoveHooksImpl
{
	// Compared with squared lengths as well as plain differences; as a squared length it means
	// 1e-4 units.
	constexpr float DirectionEpsilon = 1e-8f;
	constexpr float FloorTraceLength = 1000.f;

	// Out.X + (Out.Y - Out.X) × the position of Value between In.X and In.Y (clamped); a range of no
	// width is a step at In.Y.
	float MapRangeClamped(float Value, const FVector2D& In, const FVector2D& Out)
	{
		// With In (0, 90) and Out (1, 2), a value of 45 gives 1.5 and a value of 120 stays at 2.
		// Out may also run downwards, since only In is clamped.
		const float Width = In.Y - In.X;
		const float Alpha = FMath::Abs(Width) <= DirectionEpsilon ? (Value >= In.Y ? 1.f : 0.f) : FMath::Clamp((Value - In.X) / Width, 0.f, 1.f);
		return Out.X + (Out.Y - Out.X) * Alpha;
	}

	// Drops the height before normalizing, so slopes and falls don't shorten the direction. A
	// vector that is almost vertical gives zero.
	FVector HorizontalDirection(const FVector& Vector)
	{
		const FVector Flat(Vector.X, Vector.Y, 0.f);
		return Flat.SizeSquared() < DirectionEpsilon ? FVector::ZeroVector : Flat.GetSafeNormal();
	}

	// Null for a missing component, another class or one being destroyed, so callers need a single
	// test before using the player's own movement functions.
	UPlayerMovementComponent* LivePlayerMovement(UCharacterMovementComponent* Movement)
	{
		UPlayerMovementComponent* PlayerMovement = Cast<UPlayerMovementComponent>(Movement);
		return IsValid(PlayerMovement) && !PlayerMovement->IsBeingDestroyed() ? PlayerMovement : nullptr;
	}


	// Null when the ability system holds no player attribute set, so callers must test the result.
	const UPlayerAttributeSet* GetAttributes(const APlayerCharacter& Player)
	{
		return Player.AbilitySystemComponent->GetSet<UPlayerAttributeSet>();
	}

	float GetSmoothedMovementScale(const APlayerCharacter& Player)
	{
		const UPlayerAttributeSet* Attributes = GetAttributes(Player);
		// A missing attribute set gives a neutral scale of 1, whereas the run and walk speeds
		// below fall back to 0.
		return Attributes != nullptr ? Attributes->GetSmoothedMovementScale() : 1.f;
	}

	// The run and walk speeds: the override tweakables when above 0, else the smoothed attributes.
	float GetRunSpeed(const APlayerCharacter& Player)
	{
		if (OverrideMaxRunSpeed.Get() > 0.f)
		{
			return OverrideMaxRunSpeed.Get();
		}
		const UPlayerAttributeSet* Attributes = GetAttributes(Player);
		return Attributes != nullptr ? Attributes->GetSmoothedRunMaxSpeed() : 0.f;
	}

	// Serves two places that should agree: the walking case of GetCharacterMaxSpeed and the lowest
	// analog speed set before each step.
	float GetWalkSpeed(const APlayerCharacter& Player)
	{
		if (OverrideMaxWalkSpeed.Get() > 0.f)
		{
			return OverrideMaxWalkSpeed.Get();
		}
		const UPlayerAttributeSet* Attributes = GetAttributes(Player);
		return Attributes != nullptr ? Attributes->GetSmoothedWalkMaxSpeed() : 0.f;
	}

	// The aiming player slows down towards moving backwards: 1 facing the velocity (and down to the
	// angle's edge), the backwards multiplier straight back.
	float GetDirectionalAimingFactor(const APlayerCharacter& Player)
	{
		const FVector Velocity = Player.GetRealizedVelocity();
		// At 1 unit a second or less the velocity gives no reliable direction, so the aiming
		// player keeps full speed and can start moving backwards without being slowed from rest.
		if (!DirectionalSpeedWhenAiming.Get() || FVector2D(Velocity.X, Velocity.Y).SizeSquared() <= 1.f)
		{
			return 1.f;
		}
		const USceneComponent* Root = Player.GetRootComponent();
		const FVector Facing = HorizontalDirection(Root != nullptr ? Root->GetForwardVector() : FVector::ForwardVector);
		const float Dot = FVector::DotProduct(Facing, HorizontalDirection(Velocity));
		// An angle of 90 puts the edge at a dot product of 0, so sideways movement is still at
		// full speed. A dot of -0.5 then gives an Alpha of 0.5, and with a backwards multiplier of
		// 0.6 the factor is 0.6 + 0.4 * 0.5 = 0.8.
		const float Edge = 1.f - DirectionalSpeedWhenAimingAngle.Get() / 90.f;
		float Alpha = 0.f;
		// An angle of 180 puts the edge at -1, where the division below would be by zero.
		if (FMath::Abs(Edge + 1.f) <= DirectionEpsilon)
		{
			Alpha = Dot >= Edge ? 1.f : 0.f;
		}
		else
		{
			Alpha = FMath::Clamp((Dot + 1.f) / (Edge + 1.f), 0.f, 1.f);
		}
		const float Backwards = DirectionalSpeedWhenAimingBackwardsMultiplier.Get();
		return Backwards + (1.f - Backwards) * Alpha;
	}

	IConsoleVariable* GetMoveCombiningVariable()
	{
		// Looked up once per process and kept, which spares a search by name in every tick.
		static IConsoleVariable* const Variable = IConsoleManager::Get().FindConsoleVariable(TEXT("p.NetEnableMoveCombining"));
		return Variable;
	}
}

using namespace PlayerCharacterMoveHooksImpl;

// ---- Every frame, first in the tick

void APlayerCharacter::ApplyMovementSettings()
{
	// Writes the tweakables into the movement component again each time, so a changed value takes
	// effect while playing, and anything else written to these fields lasts only until the next
	// call.
	UCharacterMovementComponent* Movement = GetCharacterMovement();
	if (Movement != nullptr)
	{
		Movement->AirControl = JumpAirControl.Get();
		Movement->AirControlBoostMultiplier = JumpAirControlBoostMultiplier.Get();
		Movement->AirControlBoostVelocityThreshold = JumpAirControlBoostVelocityThreshold.Get();
		const bool bClimber = ClimberModeEnabled.Get();
		// The setter is needed instead of a plain assignment because the engine also derives the
		// walkable floor Z from the angle and tests slopes against that.
		Movement->SetWalkableFloorAngle(bClimber ? ClimberModeWalkableFloorAngle.Get() : WalkableFloorAngle.Get());
		Movement->MaxStepHeight = bClimber ? ClimberModeMaxStepHeight.Get() : MaxStepHeight.Get();
	}
	// Only the authority takes the setting from the social manager. Elsewhere, or without a
	// manager, bForceClientAuthority keeps the value it has.
	if (HasAuthority())
	{
		if (const UCorvainSocialManager* Social = UCorvainSocialManager::Get(this))
		{
			bForceClientAuthority = Social->IsClientMovementAuthorative();
		}
	}
	const bool bOwnedLocally = IsOwnedLocally();
	if (bOwnedLocally)
	{
		// The qualified name calls the base class version directly. Either the forced setting or
		// the player's own request is enough.
		ABasePlayerCharacter::SetClientMovementAuthority(bForceClientAuthority || bClientAuthorityRequested);
	}
	if (UPlayerMovementComponent* PlayerMovement = Cast<UPlayerMovementComponent>(Movement))
	{
		PlayerMovement->bLocalSimulationIsAuthorative = bOwnedLocally && !IsLocallyControlled() && bForceClientAuthority;
	}
	USkeletalMeshComponent* CharacterMesh = GetMesh();
	if (GetController() != nullptr && CharacterMesh != nullptr)
	{
		// With this flag the engine ticks the pose only along with the moves received from the
		// owning client. It holds for a replicated character driven by a remote connection; under
		// forced client authority the mesh goes back to ticking normally.
		CharacterMesh->bOnlyAllowAutonomousTickPose = IsReplicatingMovement() && GetRemoteRole() == ROLE_AutonomousProxy && GetNetConnection() != nullptr && !bForceClientAuthority;
	}
	// Client-authoritative moves must reach the host one by one.
	if (IConsoleVariable* Combining = GetMoveCombiningVariable())
	{
		// Writes only on a difference: combining should be on exactly when client authority is not
		// forced. The variable is global to the process, not a setting of this character.
		if (Combining->GetBool() != !bForceClientAuthority)
		{
			// The console manager ignores a write of lower priority than the last one. Reusing the
			// variable's current priority lets this write through without raising the priority for
			// later ones.
			Combining->Set(bForceClientAuthority ? TEXT("0") : TEXT("1"), static_cast<EConsoleVariableFlags>(Combining->GetFlags() & ECVF_SetByMask));
		}
	}
	JumpMaxHoldTime = JumpNewActive.Get() ? JumpNewFullDuration.Get() : JumpOldHoldTimeMax.Get();
}

// ---- Before every movement step, replays included

void APlayerCharacter::UpdateStateBeforeMovement(float DeltaSeconds)
{
	// The order matters: the ground movement type is committed first because the lowest analog
	// speed depends on it, and pending pushes are handed over before the step runs. What follows
	// the replay check below also runs when moves are replayed.
	UCharacterMovementComponent* Movement = GetCharacterMovement();
	UPlayerMovementComponent* PlayerMovement = LivePlayerMovement(Movement);
	if (PlayerMovement != nullptr)
	{
		// bIsGrounded comes from the end of the previous step, as PostCharacterMovementUpdate sets
		// it.
		PlayerMovement->SetApplyFullAcceleration(bIsGrounded && DiscreteActive.Get() && !bCinematicMode && !IsAimingOrReloading());
	}
	CommitGroundMovementType(DeltaSeconds);
	if (Movement != nullptr)
	{
		const bool bStill = GroundMovementType == EGroundMovementType::Idle || !IsMovementInputAllowed();
		// The engine doesn't let analog input lower the maximum speed below this value, so a light
		// push still moves at walking speed. It must be 0 while still, or the character would keep
		// a walking speed it didn't ask for. The scale matches the one in GetCharacterMaxSpeed.
		Movement->MinAnalogWalkSpeed = bStill ? 0.f : GetWalkSpeed(*this) * GetSmoothedMovementScale(*this);
		// Uses the scale left by the previous live step; the new one is computed further down, so
		// a gravity change acts one step later.
		Movement->GravityScale = ActiveGravityScale;
		Movement->BrakingFrictionFactor = MovDebugActive.Get() ? MovDebugBrakingFrictionScale.Get() : BrakingFrictionScale.Get();
	}
	ApplyPendingWorldOffset();
	// A correction replay runs moves again: the easing and the wanted gravity go on from where the
	// live moves left them.
	if (!bClientUpdating)
	{
		UPlayerAttributeSet* Attributes = GetPlayerAttributeSet();
		if (Attributes != nullptr)
		{
			Attributes->TickInterpolatedAttributes(DeltaSeconds);
		}
		// Only the controlling side derives the scale from its own state. For other characters
		// ActiveGravityScale stays as it was set elsewhere.
		if (IsLocallyControlled())
		{
			ActiveGravityScale = CurrentGravityScale * GetGravityScaleAttribute();
		}
		// Without attributes the last value is used again, so a missing set can't look like a
		// change.
		const float MovementModeValue = Attributes != nullptr ? Attributes->GetMovementMode() : LastMovementModeAttribute;
		// Acts once, when the attribute falls from above 0 to 0 or less: going from 1 to 0 stops
		// the character, and staying at 0 afterwards does nothing more.
		if (LastMovementModeAttribute > 0.f && MovementModeValue <= 0.f && Movement != nullptr)
		{
			Movement->StopMovementImmediately();
		}
		LastMovementModeAttribute = MovementModeValue;
	}
	UpdateSprint(DeltaSeconds);
	if (IsValid(DashAbilityComponent) && !DashAbilityComponent->IsBeingDestroyed())
	{
		DashAbilityComponent->UpdateStateBeforeMovement(DeltaSeconds);
	}
	if (IsValid(HookShotAbilityComponent) && !HookShotAbilityComponent->IsBeingDestroyed())
	{
		HookShotAbilityComponent->UpdateStateBeforeMovement(DeltaSeconds);
	}
	if (IsValid(CurrentMeleeWeapon))
	{
		CurrentMeleeWeapon->UpdateStateBeforeMovement(DeltaSeconds);
	}
	UHealthComponent* Health = GetHealthComponent();
	// Tests the flag taken at the end of an earlier step, before it is refreshed below. For the
	// local player a reaction noticed in one step therefore drains the queue in the next.
	if (bHitReactionStarted)
	{
		Health->DrainHitReactionQueue();
	}
	if (IsLocallyControlled())
	{
		bHitReactionStarted = Health->ConsumeHitReactionStartedFlag();
	}
}

// Changes the type only after the target has differed for a while, so brief stick movements don't
// flicker between types. The local player decides, and the change is then sent over the network.
void APlayerCharacter::CommitGroundMovementType(float DeltaSeconds)
{
	if (!IsLocallyControlled() || TargetGroundMovementType == GroundMovementType)
	{
		return;
	}
	// A negative timer means no wait has begun, and the first differing step sets it to 0 without
	// adding time. With a delay of 0.1 and steps of 0.05 the timer reads 0, 0.05 and 0.1, so the
	// third step commits; a delay of 0 commits at once.
	GroundMovementTypeTimer = GroundMovementTypeTimer < 0.f ? 0.f : GroundMovementTypeTimer + DeltaSeconds;
	if (GroundMovementTypeTimer < GroundMovementTypeDelay)
	{
		return;
	}
	if (IsHost())
	{
		MulticastSetGroundMovementType(TargetGroundMovementType);
	}
	else
	{
		// A client applies the type itself before telling the server, so its own prediction
		// doesn't wait for a round trip.
		ApplyGroundMovementType(TargetGroundMovementType);
		ServerSetGroundMovementType(TargetGroundMovementType);
	}
}

void APlayerCharacter::ApplyPendingWorldOffset()
{
	// Tiny pushes add up until one of them counts.
	if (!APlayerCharacter::IsPush(PendingWorldOffsetToApply))
	{
		return;
	}
	// The movement component takes the push as part of its own movement. Without a live one the
	// actor is moved directly, with a sweep so that it stops at blocking geometry.
	if (UPlayerMovementComponent* PlayerMovement = LivePlayerMovement(GetCharacterMovement()))
	{
		PlayerMovement->ApplyDirectMovementVelocity(PendingWorldOffsetToApply);
	}
	else
	{
		AddActorWorldOffset(PendingWorldOffsetToApply, true, nullptr, ETeleportType::None);
	}
	// Cleared on both routes so that one push isn't applied again in the next step.
	PendingWorldOffsetToApply = FVector::ZeroVector;
}

// Runs the sprint as two states. While not sprinting, it waits for the wish, ground input and
// permission; while sprinting, it looks for a reason to end. bWantsToSprint is the wish and
// bIsSprinting the actual state, and the two can differ for several steps.
void APlayerCharacter::UpdateSprint(float DeltaSeconds)
{
	const UCharacterMovementComponent* Movement = GetCharacterMovement();
	const bool bHold = SprintInputType == ESprintInputType::HoldToSprint;
	if (!bIsSprinting)
	{
		if (SprintInputType == ESprintInputType::AlwaysSprint)
		{
			// Set again in each step without a sprint, so this input type resumes by itself after
			// a stop.
			bWantsToSprint = true;
		}
		if (!bWantsToSprint || !bHasGroundMovementInput || Movement == nullptr || !Movement->IsMovingOnGround() || !CanSprint())
		{
			return;
		}
		const float Startup = SprintingStartupDuration.Get();
		// Holding must last for the startup time first. With a startup of 0.25 and steps of 0.1,
		// counting from 0, the third step reaches 0.3 and starts the sprint. The test for above 0
		// also keeps the division valid.
		if (bHold && Startup > 0.f)
		{
			SprintTime += DeltaSeconds;
			if (SprintTime / Startup < 1.f)
			{
				return;
			}
		}
		StartSprinting();
		return;
	}
	SprintTime += DeltaSeconds;
	// Losing permission ends the sprint at once, without waiting for the minimum duration.
	if (!CanSprint())
	{
		StopSprinting();
		return;
	}
	const bool bStopOnIdle = bHold ? SprintingStopOnIdleWhenHoldInput.Get() : SprintingStopOnIdle.Get();
	if (bStopOnIdle && GroundMovementType == EGroundMovementType::Idle && bWantsToSprint)
	{
		// Going idle withdraws only the wish. The check below then ends the sprint, in this same
		// step if the minimum duration has passed.
		bWantsToSprint = false;
		// With AlwaysSprint the wish returns on the next step without a sprint, so listeners
		// aren't told that the input was released.
		if (SprintInputType != ESprintInputType::AlwaysSprint)
		{
			OnSprintInput.Broadcast(false);
		}
	}
	// A short tap still gives a full minimum sprint: with a minimum of 0.5, a release at 0.3 keeps
	// sprinting until SprintTime reaches 0.5.
	if (!bWantsToSprint && SprintTime >= SprintingMinDuration.Get())
	{
		StopSprinting();
	}
}

// Can be called when no sprint is running; it then just drops the wish. The state changes before
// the broadcast, so listeners that read it see the sprint as ended, and they are told once per
// sprint.
void APlayerCharacter::StopSprinting()
{
	bWantsToSprint = false;
	if (bIsSprinting)
	{
		bIsSprinting = false;
		OnSprintingChanged.Broadcast(false);
	}
}

// ---- What the movement step asks

float APlayerCharacter::GetCharacterMaxSpeed() const
{
	// Aiming or reloading takes precedence over sprinting, and sprinting over the ground movement
	// type. A run speed of 600 with an aiming factor of 0.8, a meta multiplier of 1 and a movement
	// scale of 0.5 gives 240.
	const float RunSpeed = GetRunSpeed(*this);
	if (bCinematicMode)
	{
		// Cinematics get the plain run speed, without the multipliers applied at the end.
		return RunSpeed;
	}
	float Speed = 0.f;
	if (IsAimingOrReloading())
	{
		Speed = RunSpeed * GetDirectionalAimingFactor(*this);
	}
	else if (bIsSprinting)
	{
		Speed = SprintingMoveSpeed.Get() * SprintSpeedMetaMultiplier;
	}
	else
	{
		switch (GroundMovementType)
		{
		case EGroundMovementType::Idle:
			// Autopilot moves the character while the stick rests, so an idle type must still
			// allow a speed there.
			Speed = IsAutoPilotEnabled() ? RunSpeed : 0.f;
			break;
		case EGroundMovementType::Walking:
			Speed = GetWalkSpeed(*this);
			break;
		case EGroundMovementType::Jogging:
			// In the discrete mode jogging shares the walk speed; otherwise it shares the run
			// speed.
			Speed = DiscreteActive.Get() ? GetWalkSpeed(*this) : RunSpeed;
			break;
		case EGroundMovementType::Running:
			Speed = RunSpeed;
			break;
		default:
			break;
		}
	}
	return Speed * MovementSpeedMetaMultiplier * GetSmoothedMovementScale(*this);
}

// ---- After every movement step

void APlayerCharacter::PostCharacterMovementUpdate(float DeltaSeconds, FVector OldLocation, FVector OldVelocity)
{
	// Prepares values for the next step. The turn angle has to be found before the acceleration
	// and friction that depend on it, and the grounded state saved here picks the acceleration
	// mode of the following step.
	Super::PostCharacterMovementUpdate(DeltaSeconds, OldLocation, OldVelocity);
	const FVector FlatVelocity(CharacterMovementVelocity.X, CharacterMovementVelocity.Y, 0.f);
	// With practically no horizontal velocity there is no heading to take, so the actor's own
	// rotation is used.
	MovementTargetRotation = FlatVelocity.SizeSquared() > DirectionEpsilon * DirectionEpsilon ? FlatVelocity.Rotation() : GetActorRotation();
	// Without movement input the last turn angle is kept, and the friction below goes on using it
	// while the character slows down.
	if (FVector2D(MovementInputWorldSpace.X, MovementInputWorldSpace.Y).SizeSquared() > 0.f)
	{
		// Normalizing takes the short way round: an input yaw of 90 against a velocity yaw of -170
		// differs by 260, which becomes -100.
		TurnAngle = FRotator::NormalizeAxis(MovementInputWorldSpace.Rotation().Yaw - MovementTargetRotation.Yaw);
		// (-180, 180]: straight back is a turn to the right.
		if (TurnAngle <= -180.f)
		{
			TurnAngle += 360.f;
		}
	}
	UpdateAccelerationAndFriction();
	UpdateFloorBelow();
	const UCharacterMovementComponent* Movement = GetCharacterMovement();
	bIsGrounded = Movement != nullptr && Movement->IsMovingOnGround();
	// Adds up across falling steps and returns to 0 on the first step that doesn't end in a fall.
	FallDuration = Movement != nullptr && Movement->IsFalling() ? FallDuration + DeltaSeconds : 0.f;
}

// Sets the acceleration and friction that the next step will use, because it runs after the
// current one. Without attributes the movement component keeps its previous values.
void APlayerCharacter::UpdateAccelerationAndFriction()
{
	UCharacterMovementComponent* Movement = GetCharacterMovement();
	const UPlayerAttributeSet* Attributes = GetAttributes(*this);
	if (Movement == nullptr || Attributes == nullptr)
	{
		return;
	}
	const float SprintFriction = bIsSprinting ? SprintingGroundFrictionMultiplier.Get() : 1.f;
	// Ground friction only acts on the ground, where no air attack runs: any melee in progress keeps
	// the sprint's friction off.
	const float SprintFrictionUnlessMelee = IsMeleeActive() ? 1.f : SprintFriction;
	// Aiming and reloading leave out the turn mapping and the debug values, so handling stays the
	// same whichever way the player moves.
	if (IsAimingOrReloading())
	{
		Movement->GroundFriction = Attributes->GetGroundFriction() * SprintFriction;
		Movement->MaxAcceleration = MovementAccelerationMultiplier * Attributes->GetSmoothedMaxAcceleration();
		return;
	}
	const float Turn = FMath::Abs(TurnAngle);
	const bool bDebug = MovDebugActive.Get();
	const float AccelerationBase = bDebug ? MovDebugMaxAcceleration.Get() : Attributes->GetSmoothedMaxAcceleration();
	// The sharper the turn against the current velocity, the further along the output range. With
	// an input range of (0, 180), an output range of (1, 2) and a base of 2000, a turn of 90 gives
	// 1.5 * 2000 = 3000 before the multiplier.
	Movement->MaxAcceleration = MapRangeClamped(Turn, MaxAccInput.Get(), MaxAccOutput.Get()) * AccelerationBase * MovementAccelerationMultiplier;
	const float FrictionBase = bDebug ? MovDebugGroundFriction.Get() : Attributes->GetGroundFriction();
	// Left and right turns count alike because Turn is the absolute angle.
	Movement->GroundFriction = MapRangeClamped(Turn, GroundFrictionInput.Get(), GroundFrictionOutput.Get()) * FrictionBase * SprintFrictionUnlessMelee;
	Movement->FallingLateralFriction = Attributes->GetFallingLateralFriction();
}

// Records the distance to the floor and the hit under the character. On the ground the movement
// component's own floor result is reused, which spares a trace; in the air a line is traced
// downwards.
void APlayerCharacter::UpdateFloorBelow()
{
	const UCharacterMovementComponent* Movement = GetCharacterMovement();
	if (Movement != nullptr && Movement->IsMovingOnGround() && Movement->CurrentFloor.bBlockingHit)
	{
		FloorDistance = Movement->CurrentFloor.GetDistanceToFloor();
		FloorHitBelow = Movement->CurrentFloor.HitResult;
		return;
	}
	const UWorld* World = GetWorld();
	const UCapsuleComponent* Capsule = GetCapsuleComponent();
	if (World == nullptr || Capsule == nullptr)
	{
		// Leaves the distance and the hit from the last update in place.
		return;
	}
	const FVector Root = GetActorLocation();
	const float HalfHeight = Capsule->GetScaledCapsuleHalfHeight();
	// Starts 1 unit above the bottom of the capsule, so a floor touching it is still found. The
	// distance takes this unit off again: with the root at 300, a half height of 90 and a floor at
	// 100, the trace starts at 211, hits after 111 and reports 110.
	const FVector Start(Root.X + 1.f, Root.Y + 1.f, Root.Z - HalfHeight + 1.f);
	const FVector End(Root.X + 1.f, Root.Y + 1.f, Root.Z - HalfHeight - FloorTraceLength);
	static const FName TraceName(TEXT("PlayerFloorTrace"));
	const FCollisionQueryParams Params(TraceName, false, this);
	FHitResult Hit;
	// Tracing with the capsule's own collision profile finds the surfaces the capsule itself would
	// be blocked by. The character is left out through the query parameters.
	const bool bHit = World->LineTraceSingleByProfile(Hit, Start, End, Capsule->GetCollisionProfileName(), Params);
	// Stored on a miss too, so an old floor doesn't remain once the character is high above the
	// ground.
	FloorHitBelow = Hit;
	// A distance of -1 means no blocking floor within the trace length, so readers must test for
	// it before using the value as a height.
	FloorDistance = bHit && Hit.bBlockingHit ? Hit.Distance - 1.f : -1.f;
}
