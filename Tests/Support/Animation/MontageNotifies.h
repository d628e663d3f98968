#pragma once

#include "Animation/AnimMontage.h"
#include "Animation/AnimNotifies/AnimNotify_PlayMontageNotify.h"
#include "Animation/AnimTypes.h"

// Adds a named montage notify as content places one: an instant notify for a Duration of 0, a
// notify window over Start .. Start + Duration otherwise; both reach the anim instance's
// OnPlayMontageNotifyBegin (and the window's end OnPlayMontageNotifyEnd) with the name.
inline void AddNamedMontageNotify(UAnimMontage* Montage, FName Name, float Start, float Duration)
{
	FAnimNotifyEvent& Event = Montage->Notifies.AddDefaulted_GetRef();
	Event.NotifyName = Name;
	Event.TriggerTime = Start;
	Event.Duration = Duration;
	if (Duration > 0.f)
	{
		UAnimNotify_PlayMontageNotifyWindow* Window = NewObject<UAnimNotify_PlayMontageNotifyWindow>(Montage);
		Window->NotifyName = Name;
		Event.NotifyStateClass = Window;
	}
	else
	{
		UAnimNotify_PlayMontageNotify* Notify = NewObject<UAnimNotify_PlayMontageNotify>(Montage);
		Notify->NotifyName = Name;
		Event.Notify = Notify;
	}
}
