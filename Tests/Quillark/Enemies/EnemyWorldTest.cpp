/*
 * Builds the scenes that the enemy tests share: enemies, walls, a placed host, further local
 * players and montage requests. SetUp lets the base make the world before it stops the tick
 * manager's clock, and the helpers then work on that world and its host. Message recorders are the
 * one thing that outlives a call with a claim on memory: Listening roots them and TearDown lets
 * them go.
 */
#include "EnemyWorldTest.h"

#include "Animation/AnimMontage.h"
#include "CorvainGameState.h"
#include "Game/Animation/AnimRequestDescriptionData_EnemyAction.h"
#include "Game/Animation/AnimationRequestTypes.h"
#include "Game/Animation/CharacterAnimAction_Montage.h"
#include "Game/Animation/ScriptedCharacterAnimInstance.h"
#include "Engine/Engine.h"
#include "Engine/LocalPlayer.h"
#include "Components/BoxComponent.h"
#include "Game/Enemies/EnemyControllerBase.h"
#include "Game/Enemies/EnemyManager.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/PlayerController.h"
#include "ZRNActorActivatorComponent.h"
#include "UObject/Package.h"

ACorvainGameState* FEnemyWorldTest::GameState() const
{
	return World->GetGameState<ACorvainGameState>();
}

void FEnemyWorldTest::SetUp()
{
	FGameWorldTest::SetUp();
	if (AEnemyManager* Enemies = Manager())
	{
		Enemies->GetEnemyTickManager().SetClock([] { return 0.0; });
	}
}

AEnemyManager* FEnemyWorldTest::Manager() const
{
	return AEnemyManager::Get(World);
}

// Construction is deferred so that Prepare can change the enemy before FinishSpawning runs its
// construction and, in a world in play, its BeginPlay. A failed spawn skips both steps and returns
// null.
AEnemyTestEnemy* FEnemyWorldTest::SpawnEnemy(const FVector& Location, TFunction<void(AEnemyTestEnemy*)> Prepare, UClass* Class)
{
	FActorSpawnParameters Params;
	Params.bDeferConstruction = true;
	// Tests may place enemies where they overlap something; the spawn must neither fail nor shift
	// them.
	Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
	AEnemyTestEnemy* Enemy = Cast<AEnemyTestEnemy>(World->SpawnActor(Class ? Class : AEnemyTestEnemy::StaticClass(), static_cast<const FTransform*>(nullptr), Params));
	if (Enemy && Prepare)
	{
		Prepare(Enemy);
	}
	if (Enemy)
	{
		// The spawn above was given no transform, so Location takes effect here.
		Enemy->FinishSpawning(FTransform(Location));
	}
	return Enemy;
}

AActor* FEnemyWorldTest::SpawnWall(const FVector& Center, const FVector& Extent)
{
	AActor* Wall = World->SpawnActor<AActor>();
	UBoxComponent* Box = NewObject<UBoxComponent>(Wall);
	Box->InitBoxExtent(Extent);
	Box->SetCollisionProfileName(TEXT("BlockAll"));
	// A bare actor has no root component and cannot be moved: the box must become the root before
	// SetActorLocation. Its extent was set before registering, so the collision is created at the
	// right size.
	Wall->SetRootComponent(Box);
	Box->RegisterComponent();
	Wall->SetActorLocation(Center);
	return Wall;
}

APlayerCharacter* FEnemyWorldTest::PlaceHost(const FVector& Location)
{
	APlayerCharacter* Character = Host->GetPawn<APlayerCharacter>();
	Character->SetActorLocation(Location);
	Character->SetActorRotation(FRotator::ZeroRotator);
	// The player's view follows the control rotation, so turning the character alone would not aim
	// it along +X.
	Host->SetControlRotation(FRotator::ZeroRotator);
	return Character;
}

APlayerController* FEnemyWorldTest::AddLocalPlayer(int32 ControllerId)
{
	FString Error;
	// The final false holds back the player controller, which the next line spawns in the test's
	// own world.
	ULocalPlayer* Player = GameInstance->CreateLocalPlayer(ControllerId, Error, false);
	return Player ? Player->SpawnPlayActor(MapName(), Error, World) : nullptr;
}

UZRNActorActivatorComponent* FEnemyWorldTest::AddActivator(AEnemyBase* Enemy)
{
	UZRNActorActivatorComponent* Activator = NewObject<UZRNActorActivatorComponent>(Enemy);
	Activator->RegisterComponent();
	Activator->UpdateActivationValues();
	return Activator;
}

FAnimationRequestDescriptor FEnemyWorldTest::MakeLongMontageRequest(AEnemyTestEnemy& Enemy)
{
	UAnimRequestDescriptionData_EnemyAction* Action = NewObject<UAnimRequestDescriptionData_EnemyAction>();
	FAnimationRequestDescriptor Request;
	Request.DescriptionData = Action;
	UAnimMontage* Montage = NewObject<UAnimMontage>(&Enemy);
	Montage->SequenceLength = 5.f;
	UCharacterAnimAction_Montage* MontageAction = NewObject<UCharacterAnimAction_Montage>(&Enemy);
	MontageAction->SetMontage(Montage);
	// The action is filed under the request's own type, the key by which the two belong together.
	// The cast is unchecked: another kind of animation instance would crash here.
	Cast<UScriptedCharacterAnimInstance>(Enemy.GetCharacterAnimInstance())->RequestActions.Add(Action->RequestType, MontageAction);
	return Request;
}

UEnemyTestRecorder* FEnemyWorldTest::Listening(AEnemyBase* Enemy)
{
	UEnemyTestRecorder* Recorder = NewObject<UEnemyTestRecorder>();
	// The array holding the recorders is not a UPROPERTY and a dynamic delegate holds its object
	// weakly, so without the root a garbage collection could take the recorder mid-test.
	Recorder->AddToRoot();
	MessageRecorders.Add(Recorder);
	Enemy->GetEnemyController()->OnMessageReceived.AddDynamic(Recorder, &UEnemyTestRecorder::OnMessage);
	return Recorder;
}

void FEnemyWorldTest::TearDown()
{
	// Unrooted before the base takes the world down; a recorder left in the root set would survive
	// every later collection.
	for (UEnemyTestRecorder* Recorder : MessageRecorders)
	{
		Recorder->RemoveFromRoot();
	}
	MessageRecorders.Reset();
	FGameWorldTest::TearDown();
}
