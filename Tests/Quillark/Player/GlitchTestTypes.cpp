/*
 * Sets up the glitch component, its proxy class and the default pawn in constructors, so the class
 * defaults carry them before any instance is spawned.
 */
#include "GlitchTestTypes.h"

#include "Game/Components/PlayerGlitchComponent.h"
#include "Game/Player/PlayerGlitchProxy.h"

APlayerGlitchTestCharacter::APlayerGlitchTestCharacter()
	: APlayerGlitchTestCharacter(FObjectInitializer::Get())
{
}

APlayerGlitchTestCharacter::APlayerGlitchTestCharacter(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
	Glitch = CreateDefaultSubobject<UPlayerGlitchComponent>(TEXT("Glitch"));
	Glitch->ProxyClass = APlayerGlitchProxy::StaticClass();
}

AGlitchTestGameMode::AGlitchTestGameMode()
{
	DefaultPawnClass = APlayerGlitchTestCharacter::StaticClass();
}
