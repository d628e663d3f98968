#pragma once

#include "CoreMinimal.h"
#include "GameFramework/GameMode.h"
#include "UI/Map/MinimapIcon.h"
#include "UI/Map/MinimapObject.h"
#include "UI/Map/MinimapPainter.h"
#include "MinimapTestTypes.generated.h"

class UDespawnableActorComponent;

// A game mode whose game state is the game's own, so the world has a painter.
UCLASS()
class AMinimapTestGameMode : public AGameMode
{
	GENERATED_BODY()

public:
	AMinimapTestGameMode();
};

// The same for a co-op pair: the game's controllers (each with its server relay) and player states.
UCLASS()
class AMinimapNetTestGameMode : public AGameMode
{
	GENERATED_BODY()

public:
	AMinimapNetTestGameMode();
};

// An icon that counts the ticks the painter gives it.
UCLASS()
class AMinimapTestIcon : public AMinimapIcon
{
	GENERATED_BODY()

public:
	virtual void Tick(float DeltaSeconds) override
	{
		Super::Tick(DeltaSeconds);
		++Ticks;
	}

	int32 Ticks = 0;
};

// Counts the painter's broadcasts, in order.
UCLASS()
class UMinimapEventRecorder : public UObject
{
	GENERATED_BODY()

public:
	void Watch(AMinimapPainter* Painter);

	UFUNCTION()
	void OnGenerated();
	UFUNCTION()
	void OnUpdated();
	UFUNCTION()
	void OnModeChanged(EMinimapMode Mode);

	TArray<FString> Events;
	int32 Count(const TCHAR* Event) const;
};

// A replicated actor the map shows as a chest, and that a room snapshot can take and bring back.
UCLASS()
class AMinimapTestChest : public AActor
{
	GENERATED_BODY()

public:
	AMinimapTestChest();

	UPROPERTY()
	UMinimapObject* Minimap = nullptr;
	UPROPERTY()
	UDespawnableActorComponent* Despawnable = nullptr;
};

// What a big-map screen does to the painter: its mode switch, here without the screen.
struct FMinimapPainterTestAccess : AMinimapPainter
{
	static void SetMode(AMinimapPainter& Painter, EMinimapMode Mode) { Painter.*(&FMinimapPainterTestAccess::MinimapMode) = Mode; }
};
