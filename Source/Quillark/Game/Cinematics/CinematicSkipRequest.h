#pragma once

#include "CoreMinimal.h"
#include "UObject/WeakObjectPtr.h"

class APlayerController;

/**
 * One player's hold-to-skip: the "Skip" keys held long enough fire the skip once. A key already
 * held when skipping becomes possible counts only after it was released; letting go drains the
 * progress half again as fast as holding fills it. Any key shows the prompt (unless it was down
 * from the start); the prompt fades in, stays while wanted and fades out, and its fade-out's end
 * arms the skip again.
 */
struct QUILLARK_API FCinematicSkipRequest
{
	FCinematicSkipRequest(APlayerController* InController, float InSkipDuration, float InPromptFadeTime);

	// Advances one tick; true on the tick the skip fires.
	bool Update(float DeltaTime, bool bRunning, bool bSkippable);

	float GetSkipOpacity() const;
	float GetSkipPercentage() const;
	static float LimitedRatio(float Numerator, float Denominator);
	// One step of a prompt's fade (State 0 hidden, 1 fading in until Time reaches 1 s, 2 shown, 3
	// fading out over FadeDuration); true on the step the fade-out ends.
	static bool StepFade(int32& State, float& Time, float FadeDuration, float DeltaTime, bool bShow);
	// Whether the player holds a key of the "Skip" action (its mappings or a rebinding).
	static bool IsAnySkipKeyDown(const APlayerController& PlayerController);

	TWeakObjectPtr<APlayerController> Controller;
	bool bKeysReleased = false;
	bool bSkipHeld = false;
	bool bSkipTriggered = false;
	bool bAnyKeyLatched = false;
	bool bAnyKeyAtStart = false;
	float HoldProgress = -1.f;
	float SkipDuration = 1.f;
	float PromptFadeTime = 0.25f;
	float PromptTimer = 0.f;
	// 0 hidden, 1 fading in, 2 shown, 3 fading out.
	int32 PromptState = 0;

private:
	// Whether the hold fired; updates the hold and what the prompt wants.
	bool UpdateHold(float DeltaTime, const APlayerController& PlayerController, bool& bOutPromptWanted);
	void UpdatePrompt(float DeltaTime, bool bWanted);
};
