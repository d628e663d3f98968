/*
 * Builds the character's capsule, movement component and mesh, and keeps the jump, base and
 * replication state that the movement component works with. A jump passes through Jump, which only
 * records the press, CheckJumpInput, which tries it and counts it, and ClearJumpInput, which ages
 * the press and ends it. For simulated proxies, received state is handed to the movement component
 * and flagged as new. Most methods accept a missing movement component and then do nothing or use
 * a fallback.
 */
#include "GameFramework/Character.h"

#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/CollisionProfile.h"
#include "GameFramework/CharacterMovementComponent.h"

#include "Components/PrimitiveComponent.h"
#include "GameFramework/Controller.h"
#include "Net/UnrealNetwork.h"

FName ACharacter::MeshComponentName(TEXT("CharacterMesh0"));
FName ACharacter::CharacterMovementComponentName(TEXT("CharMoveComp"));
FName ACharacter::CapsuleComponentName(TEXT("CollisionCylinder"));

bool MovementBaseUtility::IsDynamicBase(const UPrimitiveComponent* MovementBase)
{
	return MovementBase != nullptr && MovementBase->Mobility == EComponentMobility::Movable;
}

bool MovementBaseUtility::UseRelativeLocation(const UPrimitiveComponent* MovementBase)
{
	return IsDynamicBase(MovementBase);
}

ACharacter::ACharacter()
{
	CreateCharacterComponents();
}

ACharacter::ACharacter(const FObjectInitializer& ObjectInitializer)
	: APawn(ObjectInitializer)
{
	CreateCharacterComponents();
}

// Shared by both constructors. The capsule has to come first, because the movement component moves
// it and the mesh attaches to it.
void ACharacter::CreateCharacterComponents()
{
	// These bit-fields have no initializer in the class, so they must get their starting values
	// here.
	bPressedJump = false;
	bClientUpdating = false;
	bClientWasFalling = false;
	bServerMoveIgnoreRootMotion = false;
	bWasJumping = false;
	bSimGravityDisabled = false;
	bUseControllerRotationYaw = true;
	bReplicateMovement = true;
	CapsuleComponent = CreateDefaultSubobject<UCapsuleComponent>(CapsuleComponentName);
	// Radius 34 and half height 88, so the capsule stands 176 units tall with the actor's location
	// at its middle.
	CapsuleComponent->InitCapsuleSize(34.f, 88.f);
	CapsuleComponent->SetCollisionProfileName(UCollisionProfile::Pawn_ProfileName);
	// No character steps up onto another's capsule: a move into one slides along it.
	CapsuleComponent->CanCharacterStepUpOn = ECB_No;
	SetRootComponent(CapsuleComponent);

	CharacterMovement = CreateDefaultSubobject<UCharacterMovementComponent>(CharacterMovementComponentName);
	CharacterMovement->SetUpdatedComponent(CapsuleComponent);

	Mesh = CreateDefaultSubobject<USkeletalMeshComponent>(MeshComponentName);
	Mesh->SetupAttachment(CapsuleComponent);
	Mesh->SetCollisionProfileName(TEXT("CharacterMesh"));
}

void ACharacter::PostInitializeComponents()
{
	Super::PostInitializeComponents();
	// The base class call can run code that destroys the actor, so validity is checked before the
	// components are used.
	if (!IsValid(this) || CharacterMovement == nullptr || CapsuleComponent == nullptr)
	{
		return;
	}
	CharacterMovement->SetUpdatedComponent(CapsuleComponent);
	// The movement decides before the mesh poses.
	if (Mesh != nullptr)
	{
		Mesh->PrimaryComponentTick.AddPrerequisite(CharacterMovement, CharacterMovement->PrimaryComponentTick);
	}
}

UPawnMovementComponent* ACharacter::GetMovementComponent() const
{
	return CharacterMovement;
}

void ACharacter::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	// Only connections that see this character as a simulated proxy get the mode; the owning
	// client simulates its own.
	DOREPLIFETIME_CONDITION(ACharacter, ReplicatedMovementMode, COND_SimulatedOnly);
}

void ACharacter::PossessedBy(AController* NewController)
{
	Super::PossessedBy(NewController);
	// A new owner starts its moves afresh.
	if (CharacterMovement != nullptr)
	{
		// Saved moves and timing kept for the previous controller must not be applied to the new
		// one, so both the client and the server side are dropped.
		CharacterMovement->ResetPredictionData_Client();
		CharacterMovement->ResetPredictionData_Server();
	}
}

void ACharacter::GatherCurrentMovement()
{
	Super::GatherCurrentMovement();
	if (CharacterMovement != nullptr)
	{
		// Packed at the time movement is gathered for replication, so the mode and the location
		// sent describe the same moment.
		ReplicatedMovementMode = CharacterMovement->PackNetworkMovementMode();
	}
}

void ACharacter::OnRep_ReplicatedMovementMode()
{
	if (GetLocalRole() == ROLE_SimulatedProxy && CharacterMovement != nullptr)
	{
		// Applied at the next simulated tick.
		CharacterMovement->bNetworkMovementModeChanged = true;
		CharacterMovement->bNetworkUpdateReceived = true;
	}
}

// Simulated proxies bypass the base class handling: the movement component gets the old and new
// transforms and does the correction itself. Other roles take the base class path.
void ACharacter::PostNetReceiveLocationAndRotation()
{
	if (GetLocalRole() != ROLE_SimulatedProxy || CharacterMovement == nullptr)
	{
		Super::PostNetReceiveLocationAndRotation();
		return;
	}
	const FRepMovement& RepMovement = GetReplicatedMovement();
	const FVector OldLocation = GetActorLocation();
	const FQuat OldRotation = GetActorQuat();
	// Uses |= so that a second update arriving with an unchanged location does not erase a
	// teleport not yet consumed.
	CharacterMovement->bJustTeleported |= OldLocation != RepMovement.Location;
	CharacterMovement->SmoothCorrection(OldLocation, OldRotation, RepMovement.Location, RepMovement.Rotation.Quaternion());
	CharacterMovement->bNetworkUpdateReceived = true;
}

void ACharacter::PostNetReceiveVelocity(const FVector& NewVelocity)
{
	if (GetLocalRole() == ROLE_SimulatedProxy && CharacterMovement != nullptr)
	{
		CharacterMovement->Velocity = NewVelocity;
	}
}

FVector ACharacter::GetNavAgentLocation() const
{
	if (CharacterMovement != nullptr && CharacterMovement->UpdatedComponent != nullptr)
	{
		return CharacterMovement->GetActorFeetLocation();
	}
	// Without an updated component the feet are worked out from the actor's centre: at z = 100
	// with a scaled half height of 88 they are at z = 12.
	const float HalfHeight = CapsuleComponent != nullptr ? CapsuleComponent->GetScaledCapsuleHalfHeight() : 0.f;
	return GetActorLocation() - FVector(0.f, 0.f, HalfHeight);
}

void ACharacter::SetBase(UPrimitiveComponent* NewBase, FName BoneName)
{
	// A base that cannot carry the character is none.
	if (NewBase != nullptr && NewBase->GetOwner() != nullptr && !NewBase->GetOwner()->CanBeBaseForCharacter(this))
	{
		NewBase = nullptr;
	}
	MovementBase = NewBase;
	MovementBaseBoneName = NewBase != nullptr ? BoneName : NAME_None;
}

void ACharacter::Jump()
{
	// Nothing moves yet: the press waits for CheckJumpInput, and its hold time starts from zero.
	bPressedJump = true;
	JumpKeyHoldTime = 0.f;
}

void ACharacter::StopJumping()
{
	bPressedJump = false;
	ResetJumpState();
}

bool ACharacter::CanJump() const
{
	return CanJumpInternal();
}

// Tells two cases apart: a fresh jump, limited by the count, and a jump still being held, limited
// by the hold time. With no hold time every call is judged as a fresh jump.
bool ACharacter::JumpIsAllowedInternal() const
{
	if (CharacterMovement == nullptr || !CharacterMovement->CanAttemptJump())
	{
		return false;
	}
	if (!bWasJumping || GetJumpMaxHoldTime() <= 0.f)
	{
		// The first jump from a fall counts as taken.
		if (JumpCurrentCount == 0 && CharacterMovement->IsFalling())
		{
			// Matches the extra count CheckJumpInput adds when falling: with JumpMaxCount 1 a fall
			// allows no jump, with 2 it allows one.
			return JumpCurrentCount + 1 < JumpMaxCount;
		}
		return JumpCurrentCount < JumpMaxCount;
	}
	// Held: the jump goes on while the key is held within the hold time.
	const bool bJumpKeyHeld = bPressedJump && JumpKeyHoldTime < GetJumpMaxHoldTime();
	// The count already includes the jump in progress, so the last permitted one has
	// JumpCurrentCount equal to JumpMaxCount. With a maximum of 1 and a hold time of 0.5, a jump
	// held for 0.3 goes on; at 0.5 it is refused.
	return bJumpKeyHeld && (JumpCurrentCount < JumpMaxCount || (bWasJumping && JumpCurrentCount == JumpMaxCount));
}

bool ACharacter::CanJumpInternal() const
{
	return JumpIsAllowedInternal();
}

void ACharacter::CheckJumpInput(float DeltaTime)
{
	if (CharacterMovement == nullptr || !bPressedJump)
	{
		return;
	}
	// Jumping from a fall uses up the first jump.
	const bool bFirstJump = JumpCurrentCount == 0;
	// Walking off a ledge with JumpMaxCount 2 makes the count 1 here and 2 after the jump below,
	// so no third attempt passes.
	if (bFirstJump && CharacterMovement->IsFalling())
	{
		JumpCurrentCount++;
	}
	const bool bDidJump = CanJump() && CharacterMovement->DoJump(bClientUpdating);
	// A held jump succeeds again on later steps; bWasJumping keeps those from being counted or
	// announced as new jumps.
	if (bDidJump && !bWasJumping)
	{
		JumpCurrentCount++;
		JumpForceTimeRemaining = GetJumpMaxHoldTime();
		OnJumped();
	}
	bWasJumping = bDidJump;
}

// Has to run after CheckJumpInput in a step: with a hold time of 0 the first call already ends the
// press, and an earlier call would lose the jump. With a hold time of 0.25 and steps of 0.1, the
// third call ends it.
void ACharacter::ClearJumpInput(float DeltaTime)
{
	if (bPressedJump)
	{
		JumpKeyHoldTime += DeltaTime;
		// Still held: the press ends once the hold time is used.
		if (JumpKeyHoldTime >= GetJumpMaxHoldTime())
		{
			bPressedJump = false;
		}
	}
	else
	{
		// Reached on the first call after the press has ended, so the jump state outlasts the
		// press by one call.
		JumpForceTimeRemaining = 0.f;
		bWasJumping = false;
	}
}

void ACharacter::ResetJumpState()
{
	bPressedJump = false;
	bWasJumping = false;
	JumpKeyHoldTime = 0.f;
	JumpForceTimeRemaining = 0.f;
	// In the air the count is kept, so releasing the key does not give back jumps already used.
	if (CharacterMovement != nullptr && !CharacterMovement->IsFalling())
	{
		JumpCurrentCount = 0;
	}
}

bool ACharacter::IsJumpProvidingForce() const
{
	return JumpForceTimeRemaining > 0.f;
}

void ACharacter::NotifyJumpApex()
{
	OnReachedJumpApex.Broadcast();
}

void ACharacter::Landed(const FHitResult& Hit)
{
	LandedDelegate.Broadcast(Hit);
}

bool ACharacter::ShouldNotifyLanded(const FHitResult& Hit)
{
	// During a replay this lets through one landing, and only if the character was falling when it
	// began: the first call clears bClientWasFalling, so the next returns false. Outside a replay
	// it always returns true.
	if (bClientUpdating && !bClientWasFalling)
	{
		return false;
	}
	// Within a replay one landing only.
	bClientWasFalling = false;
	return true;
}

void ACharacter::OnMovementModeChanged(EMovementMode PrevMovementMode, uint8 PreviousCustomMode)
{
	// A press still active on entering a fall keeps its state, because a jump itself leads into
	// falling and resetting would cut the hold short.
	if (!bPressedJump || CharacterMovement == nullptr || !CharacterMovement->IsFalling())
	{
		ResetJumpState();
	}
	MovementModeChangedDelegate.Broadcast(this, PrevMovementMode, PreviousCustomMode);
}

void ACharacter::LaunchCharacter(FVector LaunchVelocity, bool bXYOverride, bool bZOverride)
{
	// A NaN would spread into the velocity and from there into the location, so such a launch is
	// dropped.
	if (CharacterMovement == nullptr || LaunchVelocity.ContainsNaN())
	{
		return;
	}
	FVector FinalVel = LaunchVelocity;
	const FVector Velocity = CharacterMovement->Velocity;
	// Without an override the launch adds to the current velocity. Launching (0,0,500) while
	// moving at (300,0,-200) gives (300,0,300), or (300,0,500) with bZOverride.
	if (!bXYOverride)
	{
		FinalVel.X += Velocity.X;
		FinalVel.Y += Velocity.Y;
	}
	if (!bZOverride)
	{
		FinalVel.Z += Velocity.Z;
	}
	CharacterMovement->Launch(FinalVel);
	// Receives the velocity as requested, not the sum that was passed to Launch.
	OnLaunched(LaunchVelocity, bXYOverride, bZOverride);
}

bool ACharacter::IsPlayingRootMotion() const
{
	return Mesh != nullptr && Mesh->IsPlayingRootMotion();
}
