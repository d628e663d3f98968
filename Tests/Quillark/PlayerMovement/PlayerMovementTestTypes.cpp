/*
 * Supplies the movement tests with floor blocks, pawns that move without a controller, and a
 * movement component that keeps a tally of its work. The predicted pawn installs that component,
 * so a test can set the corrections the client received against the moves the host performed and
 * checked. Its sprint wish travels in two ways: through PlayerFlags between the pawn and its saved
 * moves, and through the flags handed to ApplyMoveFlags on the host. UpdateStateBeforeMovement
 * then turns the wish into a walk speed.
 */
#include "PlayerMovementTestTypes.h"

#include "Components/SkeletalMeshComponent.h"
#include "Engine/CollisionProfile.h"
#include "Game/Components/SavedMove_PlayerCharacter.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/Paths.h"
#include "UObject/UObjectGlobals.h"

APlayerMovementTestBlock::APlayerMovementTestBlock()
{
	Box = CreateDefaultSubobject<UBoxComponent>(TEXT("Box"));
	Box->SetCollisionProfileName(TEXT("BlockAll"));
	// Level geometry: no dynamic base (each peer has its own copy, which no move can name).
	Box->Mobility = EComponentMobility::Static;
	RootComponent = Box;
}

ASoftCollisionTestCharacter::ASoftCollisionTestCharacter(const FObjectInitializer& ObjectInitializer)
	: ACharacter(ObjectInitializer)
{
	// Character movement skips its physics for a pawn without a controller unless this is set.
	GetCharacterMovement()->bRunPhysicsWithNoController = true;
}

ASoftCollisionTestActor::ASoftCollisionTestActor()
{
	Box = CreateDefaultSubobject<UBoxComponent>(TEXT("Box"));
	RootComponent = Box;
}

void LoadPlayerMovementTestConfig()
{
	// Registers the reflected classes built into the binary. It comes first because
	// UCollisionProfile::Get works on a class default object.
	ProcessNewlyLoadedUObjects();
	// Config files are looked up from the project directory, so this must precede the ini load.
	FPaths::SetProjectDir((FString(QUILLARK_SOURCE_DIR) + TEXT("/")));
	FConfigCacheIni::LoadGlobalIniFile(GEngineIni, TEXT("Engine"), nullptr, true);
	// The profiles are read from the engine ini, so they can only be loaded after it.
	UCollisionProfile::Get()->LoadProfileConfig();
}

APlayerMovementTestBlock* SpawnPlayerMovementTestBlock(UWorld* World, const FVector& Location, const FVector& HalfExtent)
{
	FActorSpawnParameters Params;
	// Leaves the actor unfinished until FinishSpawning, so that the extent is set first. Location
	// is the box's centre: a half height of 50 at Z -50 puts the top at Z 0.
	Params.bDeferConstruction = true;
	APlayerMovementTestBlock* Block = World->SpawnActor<APlayerMovementTestBlock>(Params);
	Block->Box->InitBoxExtent(HalfExtent);
	Block->FinishSpawning(FTransform(Location));
	return Block;
}

void UCountingPlayerMovementComponent::ClientAdjustPosition_Implementation(float TimeStamp, FVector NewLoc, FVector NewVel, UPrimitiveComponent* NewBase, FName NewBaseBoneName, bool bHasBase, bool bBaseRelativePosition, uint8 ServerMovementMode)
{
	// Counted before the base class runs, so a correction that it discards is counted too.
	++Corrections;
	Super::ClientAdjustPosition_Implementation(TimeStamp, NewLoc, NewVel, NewBase, NewBaseBoneName, bHasBase, bBaseRelativePosition, ServerMovementMode);
}

void UCountingPlayerMovementComponent::MoveAutonomous(float ClientTimeStamp, float DeltaTime, uint32 CompressedFlags, const FVector& NewAccel)
{
	Super::MoveAutonomous(ClientTimeStamp, DeltaTime, CompressedFlags, NewAccel);
	// A client replays its saved moves through this same function; the role check keeps those out
	// of the host's records.
	if (CharacterOwner != nullptr && CharacterOwner->GetLocalRole() == ROLE_Authority)
	{
		PerformedStamps.Add(ClientTimeStamp);
		// Read after the base class has moved, so it is the speed this move ended with. Falling
		// speed is left out.
		FastestSpeed = FMath::Max(FastestSpeed, Velocity.Size2D());
	}
}

bool UCountingPlayerMovementComponent::ServerCheckClientError(float ClientTimeStamp, float DeltaTime, const FVector& Accel, const FVector& ClientWorldLocation, const FVector& RelativeClientLocation, UPrimitiveComponent* ClientMovementBase, FName ClientBaseBoneName, uint8 ClientMovementMode)
{
	CheckedStamps.Add(ClientTimeStamp);
	return Super::ServerCheckClientError(ClientTimeStamp, DeltaTime, Accel, ClientWorldLocation, RelativeClientLocation, ClientMovementBase, ClientBaseBoneName, ClientMovementMode);
}

// FObjectInitializer::Get is valid only while the engine is constructing an object, so this pawn
// has to be spawned, never built with plain new.
APlayerMovementTestCharacter::APlayerMovementTestCharacter()
	: APlayerMovementTestCharacter(FObjectInitializer::Get())
{
}

APlayerMovementTestCharacter::APlayerMovementTestCharacter(const FObjectInitializer& ObjectInitializer)
	: APlayerCharacter(ObjectInitializer)
{
	GetCharacterMovement()->bRunPhysicsWithNoController = true;
}

APredictedMoveTestCharacter::APredictedMoveTestCharacter()
	: APredictedMoveTestCharacter(FObjectInitializer::Get())
{
}

// The class has to be swapped before the base constructor creates the component; Movement() casts
// to it.
APredictedMoveTestCharacter::APredictedMoveTestCharacter(const FObjectInitializer& ObjectInitializer)
	: ABasePlayerCharacter(ObjectInitializer.SetDefaultSubobjectClass<UCountingPlayerMovementComponent>(ACharacter::CharacterMovementComponentName))
{
}

// Clears the bit as well as setting it, so no earlier value lingers in the move, and leaves the
// other flags alone.
void APredictedMoveTestCharacter::StoreMoveState(FSavedMove_PlayerCharacter* SavedMove)
{
	SavedMove->PlayerFlags = bWantsToSprint ? (SavedMove->PlayerFlags | FSavedMove_PlayerCharacter::PF_WantsToSprint)
											: (SavedMove->PlayerFlags & ~static_cast<uint32>(FSavedMove_PlayerCharacter::PF_WantsToSprint));
}

void APredictedMoveTestCharacter::ApplyMoveState(const FSavedMove_PlayerCharacter* SavedMove)
{
	bWantsToSprint = (SavedMove->PlayerFlags & FSavedMove_PlayerCharacter::PF_WantsToSprint) != 0;
}

void APredictedMoveTestCharacter::ApplyMoveFlags(uint32 Flags)
{
	// Only the host learns the wish from flags; elsewhere the pawn's own value stands.
	if (GetLocalRole() == ROLE_Authority)
	{
		bWantsToSprint = (Flags & FSavedMove_PlayerCharacter::FLAG_WantsToSprint) != 0;
	}
}

// There is a single slot for the wish, so a second call before RestoreStateAfterReplay would
// overwrite the first value.
void APredictedMoveTestCharacter::PrepareStateBeforeReplay()
{
	++PrepareCount;
	bReplaySavedWantsToSprint = bWantsToSprint;
}

void APredictedMoveTestCharacter::RestoreStateAfterReplay()
{
	++RestoreCount;
	bWantsToSprint = bReplaySavedWantsToSprint;
}

void APredictedMoveTestCharacter::StoreExtMoveData(FPlayerCharacterExtMoveData& ExtMoveData)
{
	ExtMoveData.TransformIsClientAuthorative = GetCharacterMovement()->bTransformIsClientAuthorative;
}

void APredictedMoveTestCharacter::ApplyExtMoveData(const FPlayerCharacterExtMoveData& ExtMoveData)
{
	ReceivedAuthority.Add(ExtMoveData.TransformIsClientAuthorative);
	GetCharacterMovement()->bTransformIsClientAuthorative = ExtMoveData.TransformIsClientAuthorative;
}

void APredictedMoveTestCharacter::UpdateStateBeforeMovement(float DeltaSeconds)
{
	// With LocalExtraSpeed at 400 on the client only, it walks at 1000 while the host still allows
	// 600.
	GetCharacterMovement()->MaxWalkSpeed = (bWantsToSprint ? SprintSpeed : WalkSpeed) + LocalExtraSpeed;
}
