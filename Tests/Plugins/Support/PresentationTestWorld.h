#pragma once

#include "CoreMinimal.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include <gtest/gtest.h>
#include "PresentationTestWorld.generated.h"

// An actor that runs a test's hook in its tick.
UCLASS()
class APresentationTestActor : public AActor
{
	GENERATED_BODY()

public:
	APresentationTestActor();

	virtual void Tick(float DeltaSeconds) override;

	TFunction<void(APresentationTestActor&)> OnTickHook;
};

// Fresh game worlds that have begun play; tests step them frame by frame.
class FPresentationWorldTest : public ::testing::Test
{
protected:
	virtual void SetUp() override;
	virtual void TearDown() override;

	UWorld* MakeWorld(const TCHAR* Name);
	APresentationTestActor* SpawnActor(UWorld* InWorld = nullptr);
	// Adds a registered component of the class to the actor (it begins play at once).
	template <class T>
	T* AddComponent(AActor* Owner)
	{
		T* Component = NewObject<T>(Owner);
		Component->RegisterComponent();
		return Component;
	}
	void Step(float DeltaSeconds = 0.1f, int32 Frames = 1);

	UWorld* World = nullptr;
	TArray<UWorld*> Worlds;
};
