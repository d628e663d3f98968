#pragma once

#include "CoreMinimal.h"
#include "CorvainGameInstance.h"
#include "Game/LevelGen/LevelGenBaseActor.h"
#include "GameFramework/GameMode.h"
#include "LayoutCacheTestTypes.generated.h"

// An engine match on the game's game state.
UCLASS()
class ALayoutCacheTestGameMode : public AGameMode
{
	GENERATED_BODY()

public:
	ALayoutCacheTestGameMode();
};

// The game's instance with a save game and nothing of the game's start-up.
UCLASS()
class ULayoutCacheTestGameInstance : public UCorvainGameInstance
{
	GENERATED_BODY()

public:
	virtual void Init() override;
	virtual void Shutdown() override { UGameInstance::Shutdown(); }
};

// A generator with one template set whose pick a test sets; counts picks and pops.
UCLASS()
class ATemplatedLevelGenActor : public ALevelGenBaseActor
{
	GENERATED_BODY()

public:
	virtual int32 GetNumberOfTemplateSets_Implementation() override { return 1; }
	virtual int32 PickTemplateIndex_Implementation(int32 SetIndex) override
	{
		++Picks;
		return PickedTemplate;
	}
	virtual void PopAllTemplateSets_Implementation() override { ++Pops; }

	int32 PickedTemplate = 0;
	int32 Picks = 0;
	int32 Pops = 0;
};

class ULevelGenRoomInfo;

// A generator for offline runs (its cache folder is named after AlienForest): one template set of
// TemplateCount templates (the one set last is noted), maps of one room (none while bNoRooms),
// counting its passes.
UCLASS()
class AOfflineAlienForestGenerator : public ALevelGenBaseActor
{
	GENERATED_BODY()

public:
	virtual void BeginPlay() override;
	virtual bool CanGenerate() const override { return true; }
	virtual ULevelGenMap* GenerateMap() override;
	virtual int32 GetNumberOfTemplateSets_Implementation() override { return 1; }
	virtual int32 GetNumberOfTemplatesInSet_Implementation(int32 SetIndex) override { return TemplateCount; }
	virtual int32 PickTemplateIndex_Implementation(int32 SetIndex) override { return Template; }
	virtual bool SetTemplateByIndex_Implementation(int32 SetIndex, int32 TemplateIndex) override
	{
		Template = TemplateIndex;
		return true;
	}

	static int32 TemplateCount;
	static bool bNoRooms;
	static int32 Passes;
	int32 Template = 0;

	UPROPERTY()
	ULevelGenRoomInfo* Room = nullptr;
};
