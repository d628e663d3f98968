#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "RoomSpawnerDebugActor.generated.h"

// Shows the reports collected from room spawners in its own debug window. Tagged "Persistent",
// so the biome clean-up leaves it alive; the game state holds the level's one.
UCLASS()
class QUILLARK_API ARoomSpawnerDebugActor : public AActor
{
	GENERATED_BODY()

public:
	ARoomSpawnerDebugActor();

	virtual void BeginPlay() override;

	// The game state's instance; null without a game state.
	static ARoomSpawnerDebugActor* Get(const UObject* WorldContext);

	// One entry per report, in arrival order.
	UPROPERTY(Transient)
	TArray<FString> SpawnerDebugReports;

private:
	// Draws the reports inside an open ImGui frame.
	UFUNCTION()
	void DoDebugImgui();

	bool bHasAddedImgui = false;
};
