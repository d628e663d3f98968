/*
 * Turns raw key and axis samples into the action and axis calls bound on input components.
 * InputKey and InputAxis only gather events and sums per key as they arrive. ProcessInputStack
 * then calls BeginFrame, which moves what was gathered into a frame snapshot, and matches the
 * bindings against it from the top of the stack down. The mappings link action and axis names to
 * keys, and AxisProperties shapes samples on their way in. Debug bindings are the exception: they
 * run their console command straight from InputKey.
 */
#include "GameFramework/PlayerInput.h"

#include "GameFramework/InputSettings.h"
#include "GameFramework/PlayerController.h"

// Shapes one sample in a fixed order: dead zone, exponent, sensitivity, inversion. With DeadZone
// 0.25, Exponent 2 and Sensitivity 2, a raw 0.625 becomes 0.375 / 0.75 = 0.5, then 0.25, then 0.5.
float FInputAxisProperties::Apply(float RawValue) const
{
	float Value = RawValue;
	if (DeadZone > 0.f)
	{
		// A dead zone of 1 or more covers the whole range, and the division below would be by zero
		// or a negative number.
		if (DeadZone >= 1.f)
		{
			return 0.f;
		}
		const float Outside = FMath::Max(0.f, FMath::Abs(Value) - DeadZone) / (1.f - DeadZone);
		Value = Value < 0.f ? -Outside : Outside;
	}
	if (Exponent != 1.f && FMath::IsFinite(Exponent))
	{
		// The sign is kept apart because a negative base with a fractional exponent gives NaN.
		Value = (Value < 0.f ? -1.f : 1.f) * FMath::Pow(FMath::Abs(Value), Exponent);
	}
	Value *= Sensitivity;
	return bInvert ? -Value : Value;
}

UPlayerInput::UPlayerInput()
{
	ForceRebuildingKeyMaps(true);
}

UPlayerInput::UPlayerInput(const FObjectInitializer& ObjectInitializer)
	: UObject(ObjectInitializer)
{
	ForceRebuildingKeyMaps(true);
}

// With bRestoreDefaults false, the current action and axis mappings stay and only the axis
// properties are rebuilt; with true, mappings changed on this object are overwritten.
void UPlayerInput::ForceRebuildingKeyMaps(bool bRestoreDefaults)
{
	if (HasAnyFlags(RF_ClassDefaultObject))
	{
		return;
	}
	const UInputSettings* Settings = UInputSettings::GetInputSettings();
	if (bRestoreDefaults && Settings != nullptr)
	{
		ActionMappings = Settings->GetActionMappings();
		AxisMappings = Settings->GetAxisMappings();
	}
	AxisProperties.Reset();
	if (Settings != nullptr)
	{
		for (const FInputAxisConfigEntry& Entry : Settings->AxisConfig)
		{
			// The first entry of a key holds, as a later duplicate in an ini is a mistake.
			if (!Entry.AxisKeyName.IsNone() && !AxisProperties.Contains(FKey(Entry.AxisKeyName)))
			{
				AxisProperties.Add(FKey(Entry.AxisKeyName), Entry.AxisProperties);
			}
		}
	}
	if (bRestoreDefaults)
	{
		// The class default may be made before the input ini is read: the first player reads it.
		static bool bDebugBindingsRead = false;
		UPlayerInput* Default = GetMutableDefault<UPlayerInput>();
		if (!bDebugBindingsRead && Default != nullptr)
		{
			bDebugBindingsRead = true;
			Default->LoadConfig();
		}
		if (Default != nullptr)
		{
			DebugExecBindings = Default->DebugExecBindings;
		}
	}
}

void UPlayerInput::ExecuteDebugBindings(FKey Key) const
{
	APlayerController* Controller = Cast<APlayerController>(GetOuter());
	if (Controller == nullptr)
	{
		return;
	}
	for (const FKeyBind& Binding : DebugExecBindings)
	{
		if (!Binding.bDisabled && Binding.Key == Key && !Binding.Command.IsEmpty())
		{
			Controller->ConsoleCommand(Binding.Command);
		}
	}
}

bool UPlayerInput::InputKey(FKey Key, EInputEvent Event, float AmountDepressed, bool bGamepad)
{
	if (!Key.IsValid() || Event >= IE_MAX)
	{
		return false;
	}
	FKeyState& State = KeyStates.FindOrAdd(Key);
	// The count stops at 255, since wrapping round to 0 would lose the event.
	State.PendingEvents[Event] = static_cast<uint8>(FMath::Min(State.PendingEvents[Event] + 1, 255));
	if (Event == IE_Pressed || Event == IE_Repeat)
	{
		State.bDown = true;
	}
	if (Event == IE_Pressed)
	{
		ExecuteDebugBindings(Key);
	}
	else if (Event == IE_Released)
	{
		State.bDown = false;
	}
	return true;
}

bool UPlayerInput::InputAxis(FKey Key, float Delta, float DeltaTime, int32 NumSamples, bool bGamepad)
{
	if (!Key.IsValid() || !FMath::IsFinite(Delta))
	{
		return false;
	}
	FKeyState& State = KeyStates.FindOrAdd(Key);
	// Once a key has had an axis sample it stays analog, so BeginFrame no longer derives its value
	// from bDown, until FlushPressedKeys resets it.
	State.bAnalog = true;
	const FInputAxisProperties* Properties = AxisProperties.Find(Key);
	State.SampleSum += Properties != nullptr ? Properties->Apply(Delta) : Delta;
	// Counting at least one sample keeps the sum from being left out of the average when
	// NumSamples is zero or negative.
	State.SampleCount += FMath::Max(NumSamples, 1);
	return true;
}

void UPlayerInput::BeginFrame()
{
	for (TPair<FKey, FKeyState>& Pair : KeyStates)
	{
		FKeyState& State = Pair.Value;
		for (int32 Event = 0; Event < IE_MAX; ++Event)
		{
			State.FrameEvents[Event] = State.PendingEvents[Event];
			State.PendingEvents[Event] = 0;
		}
		if (State.bAnalog)
		{
			// Without new samples an analog key keeps its last value, so a source has to send 0 to
			// bring it back to rest.
			if (State.SampleCount > 0)
			{
				State.Value = State.SampleSum / static_cast<float>(State.SampleCount);
			}
			State.SampleSum = 0.f;
			State.SampleCount = 0;
		}
		else
		{
			// A key pressed and released between two frames still reads 1 for one frame.
			State.Value = (State.bDown || State.FrameEvents[IE_Pressed] > 0) ? 1.f : 0.f;
		}
	}
}

float UPlayerInput::AxisValue(FName AxisName) const
{
	float Value = 0.f;
	for (const FInputAxisKeyMapping& Mapping : AxisMappings)
	{
		if (Mapping.AxisName == AxisName)
		{
			if (const FKeyState* State = KeyStates.Find(Mapping.Key))
			{
				// Contributions add up without a clamp: two held keys with scales 1 and -1 cancel
				// to 0, two with scale 1 give 2.
				Value += State->Value * Mapping.Scale;
			}
		}
	}
	return Value;
}

bool UPlayerInput::HadEvent(FName ActionName, EInputEvent Event) const
{
	for (const FInputActionKeyMapping& Mapping : ActionMappings)
	{
		if (Mapping.ActionName == ActionName)
		{
			const FKeyState* State = KeyStates.Find(Mapping.Key);
			if (State != nullptr && State->FrameEvents[Event] > 0)
			{
				return true;
			}
		}
	}
	return false;
}

bool UPlayerInput::IsEitherPressed(const TCHAR* Left, const TCHAR* Right) const
{
	return IsPressed(FKey(Left)) || IsPressed(FKey(Right));
}

// The modifiers must match exactly, so a chord with only bCtrl does not fire while Shift is also
// held. They are read from the current held state, the chord's key from the frame's events.
bool UPlayerInput::HadEvent(const FInputChord& Chord, EInputEvent Event) const
{
	const FKeyState* State = KeyStates.Find(Chord.Key);
	if (State == nullptr || State->FrameEvents[Event] == 0)
	{
		return false;
	}
	return Chord.bShift == IsEitherPressed(TEXT("LeftShift"), TEXT("RightShift")) && Chord.bCtrl == IsEitherPressed(TEXT("LeftControl"), TEXT("RightControl"))
		&& Chord.bAlt == IsEitherPressed(TEXT("LeftAlt"), TEXT("RightAlt")) && Chord.bCmd == IsEitherPressed(TEXT("LeftCommand"), TEXT("RightCommand"));
}

void UPlayerInput::ProcessInputStack(const TArray<UInputComponent*>& InputComponentStack, float DeltaTime, bool bGamePaused)
{
	BeginFrame();
	// Handlers may change the stack or the bindings: collect first, call afterwards.
	TArray<FInputActionHandlerSignature> Actions;
	TArray<TPair<FInputAxisHandlerSignature, float>> Axes;
	bool bBlocked = false;
	for (int32 Index = InputComponentStack.Num() - 1; Index >= 0; --Index)
	{
		UInputComponent* Component = InputComponentStack[Index];
		if (!IsValid(Component))
		{
			continue;
		}
		if (bBlocked)
		{
			// Components under a blocking one are cleared so that their axis bindings don't keep
			// values from an earlier frame.
			Component->ClearBindingValues();
			continue;
		}
		for (int32 ActionIndex = 0; ActionIndex < Component->GetNumActionBindings(); ++ActionIndex)
		{
			const FInputActionBinding& Binding = Component->GetActionBinding(ActionIndex);
			if ((!bGamePaused || Binding.bExecuteWhenPaused) && HadEvent(Binding.ActionName, Binding.KeyEvent))
			{
				Actions.Add(Binding.ActionDelegate);
			}
		}
		for (const FInputKeyBinding& Binding : Component->KeyBindings)
		{
			if ((!bGamePaused || Binding.bExecuteWhenPaused) && HadEvent(Binding.Chord, Binding.KeyEvent))
			{
				Actions.Add(Binding.KeyDelegate);
			}
		}
		for (FInputAxisBinding& Binding : Component->AxisBindings)
		{
			// The value is stored even without a delegate, for code that reads the binding. While
			// paused, a binding not meant for pause gets 0, and its delegate is still called with
			// it.
			Binding.AxisValue = (!bGamePaused || Binding.bExecuteWhenPaused) ? AxisValue(Binding.AxisName) : 0.f;
			if (Binding.AxisDelegate.IsBound())
			{
				Axes.Emplace(Binding.AxisDelegate, Binding.AxisValue);
			}
		}
		bBlocked = Component->bBlockInput;
	}
	for (FInputActionHandlerSignature& Action : Actions)
	{
		Action.ExecuteIfBound();
	}
	for (TPair<FInputAxisHandlerSignature, float>& Axis : Axes)
	{
		Axis.Key.ExecuteIfBound(Axis.Value);
	}
}

// Pending events are dropped too and no release event is raised, so handlers waiting for
// IE_Released are not called for keys held at this moment.
void UPlayerInput::FlushPressedKeys()
{
	for (TPair<FKey, FKeyState>& Pair : KeyStates)
	{
		Pair.Value = FKeyState();
	}
}

bool UPlayerInput::IsPressed(FKey Key) const
{
	static const FName AnyKeyName(TEXT("AnyKey"));
	if (Key.GetFName() == AnyKeyName)
	{
		for (const TPair<FKey, FKeyState>& Pair : KeyStates)
		{
			if (Pair.Value.bDown && !Pair.Value.bAnalog)
			{
				return true;
			}
		}
		return false;
	}
	const FKeyState* State = KeyStates.Find(Key);
	return State != nullptr && State->bDown;
}

// This value dates from the last BeginFrame, whereas IsPressed follows InputKey at once.
float UPlayerInput::GetKeyValue(FKey Key) const
{
	const FKeyState* State = KeyStates.Find(Key);
	return State != nullptr ? State->Value : 0.f;
}
