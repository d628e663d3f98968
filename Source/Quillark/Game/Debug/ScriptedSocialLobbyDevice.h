#pragma once

#include "CoreMinimal.h"
#include "Game/Social/SocialLobbyDevice.h"
#include "ScriptedSocialLobbyDevice.generated.h"

/**
 * A lobby device whose content side is a fixed script, standing in for the device's own
 * content class in our test content: a use outside simulation pushes the lobby screen; the
 * entering and leaving sequences are waits of SequenceSeconds that end in NotifyEntered and
 * NotifyLeft. In simulation no session ever comes, so a use plays the entering sequence at once.
 */
UCLASS()
class QUILLARK_API AScriptedSocialLobbyDevice : public ASocialLobbyDevice
{
	GENERATED_BODY()

public:
	virtual void Tick(float DeltaSeconds) override;
	virtual void OnEnterDevice_Implementation() override;
	virtual void OnLeaveDevice_Implementation() override;

	// How long each sequence plays.
	UPROPERTY(EditAnywhere, Category = "Lobby")
	float SequenceSeconds = 1.0f;

private:
	enum class ESequence : uint8
	{
		None,
		Entering,
		Leaving,
	};

	void Play(ESequence Sequence);

	ESequence Playing = ESequence::None;
	float SequenceLeft = 0.0f;
	ESocialLobbyDeviceState SeenState = ESocialLobbyDeviceState::Inactive;
};
