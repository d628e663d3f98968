/*
 * Both constructors go through ConstructCamera, so the camera component is the root whichever one
 * runs, and moving the actor moves the camera.
 */
#include "Camera/CameraActor.h"

#include "Camera/CameraComponent.h"

const FName ACameraActor::CameraComponentName(TEXT("CameraComponent"));

ACameraActor::ACameraActor()
{
	ConstructCamera();
}

ACameraActor::ACameraActor(const FObjectInitializer& ObjectInitializer)
	: AActor(ObjectInitializer)
{
	ConstructCamera();
}

void ACameraActor::ConstructCamera()
{
	CameraComponent = CreateDefaultSubobject<UCameraComponent>(CameraComponentName);
	RootComponent = CameraComponent;
}
