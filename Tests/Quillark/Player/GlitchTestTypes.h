#pragma once

#include "CoreMinimal.h"
#include "PlayerTestTypes.h"
#include "GlitchTestTypes.generated.h"

class UPlayerGlitchComponent;

// The test character with a glitch component whose proxies are the game's own class.
UCLASS()
class APlayerGlitchTestCharacter : public APlayerTestCharacter
{
	GENERATED_BODY()

public:
	APlayerGlitchTestCharacter();
	explicit APlayerGlitchTestCharacter(const FObjectInitializer& ObjectInitializer);

	UPROPERTY()
	UPlayerGlitchComponent* Glitch = nullptr;
};

// The test match with glitch test characters as every player's pawn.
UCLASS()
class AGlitchTestGameMode : public APlayerTestGameMode
{
	GENERATED_BODY()

public:
	AGlitchTestGameMode();
};
