#pragma once

#include "CoreMinimal.h"
#include "EnemyTestTypes.h"
#include "World/GameWorldTest.h"

class ACorvainGameState;
struct FAnimationRequestDescriptor;
class APlayerCharacter;
class UZRNActorActivatorComponent;
class AEnemyManager;

// One world without a network on the game's game state, with a host player, stepped at 60 frames
// a second. MapName decides whether it boots as a generated level.
class FEnemyWorldTest : public FGameWorldTest
{
protected:
	// The enemy tick manager's frame budget is measured on a clock that stands still: on the wall
	// clock a loaded machine defers the updates of every enemy but the first, and a test's frames
	// would depend on the machine. Tests of the budget set a clock of their own.
	virtual void SetUp() override;
	virtual UClass* GameInstanceClass() const override { return UEnemyTestGameInstance::StaticClass(); }
	virtual UClass* GameModeClass() const override { return AEnemyTestGameMode::StaticClass(); }
	// No boot prefix: a hand-made level, where enemies join the manager at once.
	virtual const TCHAR* MapName() const override { return TEXT("Enemies"); }
	// The host's character, standing at Location and looking along +X.
	APlayerCharacter* PlaceHost(const FVector& Location);
	// A further local player (two players count as multiplayer).
	APlayerController* AddLocalPlayer(int32 ControllerId);
	// An activator on the enemy, measured at once.
	UZRNActorActivatorComponent* AddActivator(AEnemyBase* Enemy);
	ACorvainGameState* GameState() const;
	AEnemyManager* Manager() const;
	// A test enemy at Location, its construction finished after Prepare (when given).
	AEnemyTestEnemy* SpawnEnemy(const FVector& Location = FVector::ZeroVector, TFunction<void(AEnemyTestEnemy*)> Prepare = nullptr,
		UClass* Class = nullptr);
	// A request that the enemy's scripted animation (UScriptedCharacterAnimInstance, set before
	// spawning) answers with a 5-second montage, which keeps it running.
	static FAnimationRequestDescriptor MakeLongMontageRequest(AEnemyTestEnemy& Enemy);
	// A registered behaviour of Controller's, driving Enemy, which the test runs by hand.
	template <typename T>
	static T* NewBehaviour(AEnemyControllerBase* Controller, AEnemyBase* Enemy)
	{
		T* Behaviour = NewObject<T>(Controller);
		Behaviour->RegisterComponent();
		Behaviour->RegisterEnemy(Controller, Enemy);
		return Behaviour;
	}
	// A box blocking everything, standing still at Center.
	AActor* SpawnWall(const FVector& Center, const FVector& Extent);
	// A recorder of the messages the enemy's controller hears, kept until the test ends.
	UEnemyTestRecorder* Listening(AEnemyBase* Enemy);
	virtual void TearDown() override;

private:
	TArray<UEnemyTestRecorder*> MessageRecorders;
};
