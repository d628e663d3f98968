#pragma once

#include "CoreMinimal.h"
#include "AIController.h"
#include "EnvironmentQuery/EnvQueryGenerator.h"
#include "EnvironmentQuery/EnvQueryTypes.h"
#include "GameFramework/Character.h"
#include "AITestTypes.generated.h"

// A walking character an AI controller takes; it notes whether it was possessed by BeginPlay.
UCLASS()
class AAITestCharacter : public ACharacter
{
	GENERATED_BODY()

public:
	AAITestCharacter();

	virtual void BeginPlay() override;

	AController* ControllerAtBeginPlay = nullptr;
	bool bBegunPlay = false;
};

// What a move's listener heard.
struct FHeardMove
{
	FAIRequestID RequestID;
	FPathFollowingResult Result;
};

// An actor with nothing but a place, to be walked to.
UCLASS()
class AAITestGoal : public AActor
{
	GENERATED_BODY()

public:
	AAITestGoal();
};

// Yields the points it was given.
UCLASS()
class UAITestGenerator : public UEnvQueryGenerator
{
	GENERATED_BODY()

public:
	virtual void GenerateItems(FEnvQueryInstance& QueryInstance) const override;

	TArray<FVector> Points;
};

// Hears query results.
UCLASS()
class UAITestQueryListener : public UObject
{
	GENERATED_BODY()

public:
	void OnQueryFinished(TSharedPtr<FEnvQueryResult> Result);

	TArray<TSharedPtr<FEnvQueryResult>> Results;
};
