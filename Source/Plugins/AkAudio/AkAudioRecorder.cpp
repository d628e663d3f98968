#include "AkAudioRecorder.h"

#include "Engine/World.h"

UAkAudioRecorder* UAkAudioRecorder::Get(const UObject* WorldContextObject)
{
	UWorld* World = WorldContextObject != nullptr ? WorldContextObject->GetWorld() : nullptr;
	return World != nullptr ? World->GetSubsystem<UAkAudioRecorder>() : nullptr;
}
