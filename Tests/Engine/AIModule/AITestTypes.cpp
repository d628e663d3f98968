#include "AITestTypes.h"

#include "Components/SceneComponent.h"

AAITestCharacter::AAITestCharacter()
{
	AIControllerClass = AAIController::StaticClass();
	AutoPossessAI = EAutoPossessAI::PlacedInWorldOrSpawned;
}

void AAITestCharacter::BeginPlay()
{
	// Read before the base BeginPlay, so a controller arriving during that call is not mistaken
	// for an earlier one.
	ControllerAtBeginPlay = GetController();
	bBegunPlay = true;
	Super::BeginPlay();
}

AAITestGoal::AAITestGoal()
{
	SetRootComponent(CreateDefaultSubobject<USceneComponent>(TEXT("Root")));
}

void UAITestGenerator::GenerateItems(FEnvQueryInstance& QueryInstance) const
{
	for (const FVector& Point : Points)
	{
		QueryInstance.AddItemLocation(Point);
	}
}

void UAITestQueryListener::OnQueryFinished(TSharedPtr<FEnvQueryResult> Result)
{
	Results.Add(Result);
}
