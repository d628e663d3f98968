/*
 * Sets up the surroundings of the audio tests: the game's own classes for the game mode, a new
 * save game, and script overrides that write calls down. An override is set on the class and not
 * on one object, so ImplementEvents must run before the call it should catch.
 */
#include "AudioTestTypes.h"

#include "CorvainGameState.h"
#include "CorvainSaveGame.h"
#include "Game/Player/CorvainPlayerState.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/PlayerCharacter.h"

AAudioTestGameMode::AAudioTestGameMode()
{
	GameStateClass = ACorvainGameState::StaticClass();
	PlayerStateClass = ACorvainPlayerState::StaticClass();
	PlayerControllerClass = ACorvainPlayerController::StaticClass();
	DefaultPawnClass = APlayerCharacter::StaticClass();
}

void UAudioTestGameInstance::Init()
{
	// Skips the parent's Init, which would run the game's start-up.
	UGameInstance::Init();
	SaveGame = NewObject<UCorvainSaveGame>(this);
}

void AAudioTestLanguageManager::ImplementEvents()
{
	StaticClass()->SetScriptOverride(TEXT("RequestChangeAudioLanguage"), [](UObject* Self, void* Parms) {
		// Must match the event's parameters in order and type.
		struct FParms
		{
			FString NewCultureCode;
			FString LanguageName;
			FString LanguageCode;
		};
		AAudioTestLanguageManager* Manager = CastChecked<AAudioTestLanguageManager>(Self);
		FParms* Params = static_cast<FParms*>(Parms);
		Manager->Requested.Add(Params->NewCultureCode);
		Params->LanguageName = TEXT("Language");
		Params->LanguageCode = Manager->AnsweredCode;
	});
}

void UParticleAudioTestComponent::ImplementEvents()
{
	StaticClass()->SetScriptOverride(TEXT("UpdateEmitterThatSwapped"), [](UObject* Self, void* Parms) {
		CastChecked<UParticleAudioTestComponent>(Self)->Swapped.Add(*static_cast<UAkComponent**>(Parms));
	});
}
