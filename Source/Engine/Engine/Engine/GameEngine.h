#pragma once

#include "CoreMinimal.h"
#include "Engine/Engine.h"
#include "GameEngine.generated.h"

class UGameInstance;

// The engine of a running game: owns the game instance and runs the frame (see Engine/World.h).
UCLASS(Config = Engine, Transient)
class ENGINE_API UGameEngine : public UEngine
{
	GENERATED_BODY()

public:
	UGameEngine();

	// Creates the game instance (class from "GameInstanceClass") and its local player, then Init.
	virtual void Init() override;
	// The game instance opens its start map.
	virtual void Start() override;
	// Ends play, shuts the game instance down and destroys the worlds.
	virtual void PreExit() override;
	virtual void Tick(float DeltaSeconds, bool bIdleMode = false) override;

	UGameInstance* GetGameInstance() const { return GameInstance; }

	UPROPERTY(Transient)
	UGameInstance* GameInstance = nullptr;
};
