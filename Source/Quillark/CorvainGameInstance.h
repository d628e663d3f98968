#pragma once

#include "CoreMinimal.h"
#include "Engine/GameInstance.h"
#include "CorvainGameInstance.generated.h"

/** The game's instance: starts the game, owns the long-lived managers and the save game. */
UCLASS(Config = Game)
class QUILLARK_API UCorvainGameInstance : public UGameInstance
{
	GENERATED_BODY()

public:
	UCorvainGameInstance();

	virtual void Init() override;
};
