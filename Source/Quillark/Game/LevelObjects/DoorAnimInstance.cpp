/*
 * Copies the owning door's state into the graph's values on each update and reports the finished
 * opening back; without an ADoor owner both do nothing.
 */
#include "Game/LevelObjects/DoorAnimInstance.h"

#include "Game/LevelObjects/Door.h"
#include "Game/SuspendAndResume/SuspendAndResume.h"

void UDoorAnimInstance::NativeUpdateAnimation(float DeltaSeconds)
{
	Super::NativeUpdateAnimation(DeltaSeconds);
	ADoor* Door = Cast<ADoor>(GetOwningActor());
	if (Door == nullptr)
	{
		return;
	}
	bDoorOpen = Door->bIsOpen && !bPreventOpen;
	bDoorTraversed = Door->bTraversed;
	bDoorFirstOpen = Door->bFirstOpen;
	bDoorOpenable = Door->IsDoorOpenable();
	const float Rate = Door->GetDoorOpenPlayRate();
	// With the default rates, a restore plays a first opening at 10 and a later one at 20.
	OpenPlayRate = Rate * (USuspendAndResume::IsResumingRestorePoint(Door) ? ResumeRateScale : 1.f);
}

void UDoorAnimInstance::AnimNotify_DoorOpened()
{
	if (ADoor* Door = Cast<ADoor>(GetOwningActor()))
	{
		Door->ClearFirstOpen();
	}
}
