/*
 * Lets tests observe and steer character movement by overriding engine hooks that record a call
 * and then mostly pass it on to the engine. On the client side, the prediction data allocates
 * saved moves that capture a test flag when a move starts and add it to the compressed flags. The
 * movement component notes the stamps sent, the flags received, and the corrections and
 * acknowledgements that come back. The actors supply a character with bound input, a plain actor
 * that records kill height calls, and a static block.
 */
#include "MovementTestTypes.h"

#include "Components/BoxComponent.h"
#include "Components/InputComponent.h"

UTestCharacterMovement::UTestCharacterMovement() = default;

UTestCharacterMovement::UTestCharacterMovement(const FObjectInitializer& ObjectInitializer)
	: UCharacterMovementComponent(ObjectInitializer)
{
}

FVector UTestCharacterMovement::GetLedgeMove(const FVector& OldLocation, const FVector& Delta, const FVector& GravDir, const FFindFloorResult& OldFloor, const FFindFloorResult& NewFloor) const
{
	return bZeroLedgeMove ? FVector::ZeroVector : Super::GetLedgeMove(OldLocation, Delta, GravDir, OldFloor, NewFloor);
}

void UTestCharacterMovement::PrepareStateBeforeReplay()
{
	++PrepareReplays;
}

void UTestCharacterMovement::RestoreStateAfterReplay()
{
	++RestoreReplays;
}

void UTestCharacterMovement::MoveAutonomous(float ClientTimeStamp, float DeltaTime, uint32 CompressedFlags, const FVector& NewAccel)
{
	// bClientUpdating is set while a client replays its saved moves, so replays are only counted,
	// and stamps and deltas are kept for first-time moves. A component without an owner counts as
	// not replaying.
	if (CharacterOwner != nullptr && CharacterOwner->bClientUpdating)
	{
		++ReplayedMoves;
		ReplayedMovesWhileUpdating += CharacterOwner->bClientUpdating ? 1 : 0;
	}
	else
	{
		// Both arrays grow together, so the same index gives the stamp and the delta of one move.
		PerformedStamps.Add(ClientTimeStamp);
		PerformedDeltas.Add(DeltaTime);
	}
	Super::MoveAutonomous(ClientTimeStamp, DeltaTime, CompressedFlags, NewAccel);
}

void UTestCharacterMovement::CallServerMove(const FSavedMove_Character* NewMove, const FSavedMove_Character* OldMove)
{
	const FNetworkPredictionData_Client_Character* ClientData = GetPredictionData_Client_Character();
	// The pending move is older than NewMove and goes out with it, so its stamp is added first:
	// pending 1.00 and new 1.02 are recorded as 1.00, 1.02. OldMove is not recorded, because it
	// repeats a move from earlier.
	if (ClientData != nullptr && ClientData->PendingMove.IsValid())
	{
		SentStamps.Add(ClientData->PendingMove->TimeStamp);
	}
	if (NewMove != nullptr)
	{
		SentStamps.Add(NewMove->TimeStamp);
	}
	Super::CallServerMove(NewMove, OldMove);
}

void UTestCharacterMovement::UpdateFromCompressedFlags(uint32 Flags)
{
	// Keeps the whole 32-bit value, so a test can see bit 16 as well as the engine's own flags.
	ReceivedFlags.Add(Flags);
	Super::UpdateFromCompressedFlags(Flags);
}

void UTestCharacterMovement::SetPostLandedPhysics(const FHitResult& Hit)
{
	++PostLandedCalls;
	Super::SetPostLandedPhysics(Hit);
}

void UTestCharacterMovement::ApplyNetworkMovementMode(uint8 ReceivedMode)
{
	TEnumAsByte<EMovementMode> Mode(MOVE_None);
	TEnumAsByte<EMovementMode> GroundMode(MOVE_None);
	uint8 CustomMode = 0;
	// Mode holds the received mode only once UnpackNetworkMovementMode has filled it, so the
	// comparisons must come after that call. With the option on, a falling character that receives
	// MOVE_Walking stays falling, while a received MOVE_Flying still reaches the engine.
	if (bIgnoreNetworkGroundModeWhileFalling && IsFalling() && UnpackNetworkMovementMode(ReceivedMode, Mode, CustomMode, GroundMode) && (Mode == MOVE_Walking || Mode == MOVE_NavWalking))
	{
		return;
	}
	Super::ApplyNetworkMovementMode(ReceivedMode);
}

void UTestCharacterMovement::ServerMoveHandleClientError(float ClientTimeStamp, float DeltaTime, const FVector& Accel, const FVector& RelativeClientLocation, UPrimitiveComponent* ClientMovementBase, FName ClientBaseBoneName, uint8 ClientMovementMode)
{
	HandledClientLocations.Add(RelativeClientLocation);
	Super::ServerMoveHandleClientError(ClientTimeStamp, DeltaTime, Accel, RelativeClientLocation, ClientMovementBase, ClientBaseBoneName, ClientMovementMode);
}

bool UTestCharacterMovement::ServerCheckClientError(float ClientTimeStamp, float DeltaTime, const FVector& Accel, const FVector& ClientWorldLocation, const FVector& RelativeClientLocation, UPrimitiveComponent* ClientMovementBase, FName ClientBaseBoneName, uint8 ClientMovementMode)
{
	// Records every location that is checked; HandledClientLocations is filled separately, when
	// ServerMoveHandleClientError is called.
	CheckedClientLocations.Add(RelativeClientLocation);
	return Super::ServerCheckClientError(ClientTimeStamp, DeltaTime, Accel, ClientWorldLocation, RelativeClientLocation, ClientMovementBase, ClientBaseBoneName, ClientMovementMode);
}

void UTestCharacterMovement::ServerMoveDual_Implementation(float TimeStamp0, FVector_NetQuantize10 InAccel0, uint32 PendingFlags, uint32 View0, float TimeStamp, FVector_NetQuantize10 InAccel, FVector_NetQuantize100 ClientLoc, uint32 NewFlags, uint8 ClientRoll, uint32 View, UPrimitiveComponent* ClientMovementBase, FName ClientBaseBoneName, uint8 ClientMovementMode)
{
	++DualCalls;
	Super::ServerMoveDual_Implementation(TimeStamp0, InAccel0, PendingFlags, View0, TimeStamp, InAccel, ClientLoc, NewFlags, ClientRoll, View, ClientMovementBase, ClientBaseBoneName, ClientMovementMode);
}

void UTestCharacterMovement::ClientAdjustPosition_Implementation(float TimeStamp, FVector NewLoc, FVector NewVel, UPrimitiveComponent* NewBase, FName NewBaseBoneName, bool bHasBase, bool bBaseRelativePosition, uint8 ServerMovementMode)
{
	++Corrections;
	Super::ClientAdjustPosition_Implementation(TimeStamp, NewLoc, NewVel, NewBase, NewBaseBoneName, bHasBase, bBaseRelativePosition, ServerMovementMode);
}

void UTestCharacterMovement::ClientAckGoodMove_Implementation(float TimeStamp)
{
	++Acks;
	Super::ClientAckGoodMove_Implementation(TimeStamp);
}

FNetworkPredictionData_Client* UTestCharacterMovement::GetPredictionData_Client() const
{
	// Created on first use and then kept, so later calls return the same object. It has to be the
	// test type, because its AllocateNewMove is what makes the saved moves carry the test flag.
	if (ClientPredictionData == nullptr)
	{
		ClientPredictionData = new FTestPredictionData(*this);
	}
	return ClientPredictionData;
}

void FTestSavedMove::Clear()
{
	FSavedMove_Character::Clear();
	// A cleared move can be used again, and must not bring along the flag of its earlier use.
	bTestBit16 = false;
}

void FTestSavedMove::SetInitialPosition(ACharacter* C)
{
	FSavedMove_Character::SetInitialPosition(C);
	const UTestCharacterMovement* Movement = Cast<UTestCharacterMovement>(C->GetCharacterMovement());
	// The flag is copied when the move starts, so changing bSendTestBit16 later does not alter
	// moves already saved. With another kind of movement component the cast gives null and the
	// flag stays false.
	bTestBit16 = Movement != nullptr && Movement->bSendTestBit16;
}

uint32 FTestSavedMove::GetCompressedFlags() const
{
	// Adds the bit to the engine's flags without disturbing them: 0x1 becomes 0x10001 when the
	// test flag is set.
	return FSavedMove_Character::GetCompressedFlags() | (bTestBit16 ? UTestCharacterMovement::FLAG_TestBit16 : 0u);
}

FSavedMovePtr FTestPredictionData::AllocateNewMove()
{
	return FSavedMovePtr(new FTestSavedMove());
}

ATestCharacter::ATestCharacter(const FObjectInitializer& ObjectInitializer)
	: ACharacter(ObjectInitializer.SetDefaultSubobjectClass<UTestCharacterMovement>(ACharacter::CharacterMovementComponentName))
{
}

UTestCharacterMovement* ATestCharacter::GetTestMovement() const
{
	return Cast<UTestCharacterMovement>(GetCharacterMovement());
}

void ATestCharacter::BeginPlay()
{
	Super::BeginPlay();
	// AddUniqueDynamic does not bind the same handler twice, so one landing raises LandedCount by
	// one. Dynamic delegates find their target by name, which is why HandleLanded must stay a
	// UFUNCTION.
	LandedDelegate.AddUniqueDynamic(this, &ATestCharacter::HandleLanded);
}

void ATestCharacter::FellOutOfWorld(const UDamageType& DmgType)
{
	// Recorded before the engine's handling, which can destroy the actor. The address is stored,
	// so a test can compare it with the damage type object it expects.
	FellOutOfWorldTypes.Add(&DmgType);
	Super::FellOutOfWorld(DmgType);
}

void ATestCharacter::HandleLanded(const FHitResult& Hit)
{
	++LandedCount;
}

void ATestCharacter::SetupPlayerInputComponent(UInputComponent* PlayerInputComponent)
{
	PlayerInputComponent->BindAxis(TEXT("MoveForward"), this, &ATestCharacter::MoveForward);
	PlayerInputComponent->BindAxis(TEXT("MouseX"), this, &ATestCharacter::Turn);
	PlayerInputComponent->BindAction(TEXT("Jump"), IE_Pressed, static_cast<ACharacter*>(this), &ACharacter::Jump);
	// As a player's jump does: letting go ends the wish to jump.
	PlayerInputComponent->BindAction(TEXT("Jump"), IE_Released, static_cast<ACharacter*>(this), &ACharacter::StopJumping);
}

void ATestCharacter::MoveForward(float Value)
{
	// Only records the axis value, zeros included; it adds no movement input, so this axis does
	// not move the character.
	ForwardValues.Add(Value);
}

void ATestCharacter::Turn(float Value)
{
	AddControllerYawInput(Value);
}

ATestFallingActor::ATestFallingActor()
{
	// A bare actor has no root of its own, and without one it has no transform to place or move.
	SetRootComponent(CreateDefaultSubobject<USceneComponent>(TEXT("Root")));
}

void ATestFallingActor::FellOutOfWorld(const UDamageType& DmgType)
{
	FellOutOfWorldTypes.Add(&DmgType);
	Super::FellOutOfWorld(DmgType);
}

ATestBlock::ATestBlock()
{
	Box = CreateDefaultSubobject<UBoxComponent>(TEXT("Box"));
	Box->SetCollisionProfileName(TEXT("BlockAll"));
	// The box gets no size here; SpawnTestBlock sets the extent before spawning finishes.
	Box->Mobility = EComponentMobility::Static;
	SetRootComponent(Box);
}
