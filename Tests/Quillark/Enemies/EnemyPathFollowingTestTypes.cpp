/*
 * Provides the controllers, movement and query pieces with which the path-following tests drive an
 * enemy and read back what happened. A controller is asked for a behaviour for each segment; the
 * walking behaviour then turns the segment's end into a direction and passes direction times speed
 * to the character's movement. The recording movement keeps each such request before carrying it
 * out. Counters and lists only grow here, so a test that reuses an object sees the totals of all
 * its moves.
 */
#include "EnemyPathFollowingTestTypes.h"

#include "EnvironmentQuery/EnvQuery.h"
#include "EnvironmentQuery/EnvQueryOption.h"
#include "EnvironmentQuery/EnvQueryTypes.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/Behaviors/JumpClimbEnemyMovementBehaviour.h"
#include "Game/Enemies/Behaviors/LerpEnemyMovementBehaviour.h"
#include "Game/Enemies/Behaviors/StandardEnemyMovementBehaviour.h"
#include "GameFramework/Character.h"
#include "GameFramework/CharacterMovementComponent.h"

void UEnemyTestWalkBehaviour::HandleEnter()
{
	++Enters;
	EnteredSegmentEnds.Add(GetSegmentEnd());
}

void UEnemyTestWalkBehaviour::UpdateMovement(float DeltaTime, FVector& OutDirection)
{
	// Height is left out of the direction. An enemy standing exactly on the segment's end gets a
	// zero direction, and so a zero velocity.
	const FVector Feet = EnemyCharacter != nullptr ? EnemyCharacter->GetNavAgentLocation() : FVector::ZeroVector;
	OutDirection = (GetSegmentEnd().Location - Feet).GetSafeNormal2D();
}

void UEnemyTestWalkBehaviour::ApplyVelocity(float DeltaTime, const FVector& Direction, float Speed)
{
	LastSpeed = Speed;
	// TopSpeed keeps the highest speed seen, while LastSpeed follows the latest call.
	TopSpeed = FMath::Max(TopSpeed, Speed);
	if (EnemyCharacter != nullptr)
	{
		EnemyCharacter->GetCharacterMovement()->RequestDirectMove(Direction * Speed, false);
	}
}

AEnemyTestPathController::AEnemyTestPathController()
{
	Walk = CreateDefaultSubobject<UEnemyTestWalkBehaviour>(TEXT("Walk"));
}

UBaseEnemyMovementBehaviour* AEnemyTestPathController::SelectMovementBehaviour_Implementation(const FCorvainPathNode& Current, const FCorvainPathNode& Next)
{
	// Null leaves the segment with nothing to walk it.
	return bNoBehaviour ? nullptr : Walk;
}

void UEnemyTestRecordingMovement::RequestDirectMove(const FVector& MoveVelocity, bool bForceMaxSpeed)
{
	Requests.Add(MoveVelocity);
	Super::RequestDirectMove(MoveVelocity, bForceMaxSpeed);
}

AEnemyTestWalkingEnemy::AEnemyTestWalkingEnemy(const FObjectInitializer& ObjectInitializer)
	: AEnemyTestEnemy(ObjectInitializer.SetDefaultSubobjectClass<UEnemyTestRecordingMovement>(ACharacter::CharacterMovementComponentName))
{
}

AEnemyTestLocomotionController::AEnemyTestLocomotionController()
{
	Standard = CreateDefaultSubobject<UStandardEnemyMovementBehaviour>(TEXT("Standard"));
	Lerp = CreateDefaultSubobject<ULerpEnemyMovementBehaviour>(TEXT("Lerp"));
	RootMotion = CreateDefaultSubobject<URootMotionEnemyMovementBehaviour>(TEXT("RootMotion"));
	JumpClimb = CreateDefaultSubobject<UJumpClimbEnemyMovementBehaviour>(TEXT("JumpClimb"));
	// Set after Standard exists; a test points Chosen at another behaviour before it starts a
	// move.
	Chosen = Standard;
}

UEnvQuery* UEnemyTestPointGenerator::MakeQuery(UObject* Outer, const TArray<FVector>& Points)
{
	UEnvQuery* Query = NewObject<UEnvQuery>(Outer);
	UEnvQueryOption* Option = NewObject<UEnvQueryOption>(Query);
	UEnemyTestPointGenerator* Generator = NewObject<UEnemyTestPointGenerator>(Option);
	Generator->Points = Points;
	Option->Generator = Generator;
	Query->Options.Add(Option);
	return Query;
}

void UEnemyTestPointGenerator::GenerateItems(FEnvQueryInstance& QueryInstance) const
{
	for (const FVector& Point : Points)
	{
		QueryInstance.AddItemLocation(Point);
	}
}
