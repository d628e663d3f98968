/*
 * Runs the player's fluid grid and links it to the particles and to the console variable that
 * resizes it. BeginPlay registers the velocity texture and EndPlay takes it back; Activate and
 * Deactivate add and remove the variable's callback. That callback only raises a flag, which the
 * tick consumes by parsing the text and applying it as a whole or not at all. The tick then
 * publishes the box, so particles get the bounds that follow from any new parameters.
 */
#include "PlayerFluidComponent.h"

#include "Game/LevelGen/LevelRuntimeConsoleVariables.h"
#include "HAL/IConsoleManager.h"
#include "KZWManagerComponent.h"
#include "KZWParticleEventStream.h"
#include "Quillark.h"
#include "ZRNFluid.h"

#include <cerrno>
#include <cstdlib>

namespace PlayerFluidParse
{
	// The text after "Key=" up to the next blank, or false without the key.
	bool FindValue(const FString& Text, const TCHAR* Key, FString& OutValue)
	{
		// The first match wins, so a key given twice takes its first value. In "dim=96x96x64
		// voxelsize=40" the key ends at 4 and the blank is at 12, which yields "96x96x64". A key
		// with nothing after it still returns true with an empty value, so it is rejected as
		// malformed and not treated as absent.
		const int32 Start = Text.Find(Key);
		if (Start == INDEX_NONE)
		{
			return false;
		}
		int32 End = Start + FCString::Strlen(Key);
		const int32 ValueStart = End;
		while (End < Text.Len() && !FChar::IsWhitespace(Text[End]))
		{
			++End;
		}
		OutValue = Text.Mid(ValueStart, End - ValueStart);
		return true;
	}

	// A decimal integer at Cursor of at most a few digits; false for none or one too large.
	bool ReadInteger(const TCHAR*& Cursor, int32& OutValue)
	{
		// The library sets errno on overflow but never clears it, so an old ERANGE would otherwise
		// reject a good number.
		errno = 0;
		char* End = nullptr;
		const long long Value = std::strtoll(Cursor, &End, 10);
		if (End == Cursor || errno == ERANGE || Value < MIN_int32 || Value > MAX_int32)
		{
			return false;
		}
		OutValue = static_cast<int32>(Value);
		// Moves on only after success, leaving the cursor on the character after the number, where
		// ReadDimensions expects the separator.
		Cursor = End;
		return true;
	}

	// For "96x96x64" each number stops at an "x", which the next round steps over. "96x96" fails
	// at the third number because the text has ended, with the first two already written.
	bool ReadDimensions(const FString& Value, int32 (&OutDimensions)[3])
	{
		const TCHAR* Cursor = *Value;
		for (int32 Axis = 0; Axis < 3; ++Axis)
		{
			// Exactly one character of any kind between two numbers.
			if (Axis > 0 && *Cursor++ == TEXT('\0'))
			{
				return false;
			}
			if (!ReadInteger(Cursor, OutDimensions[Axis]))
			{
				return false;
			}
		}
		return true;
	}

	bool ReadFloat(const FString& Value, float& OutValue)
	{
		errno = 0;
		char* End = nullptr;
		const float Parsed = std::strtof(*Value, &End);
		// strtof also accepts "nan" and "inf". A NaN compares false with both limits and would
		// pass the callers' range tests, so it has to be stopped here.
		if (End == *Value || errno == ERANGE || !FMath::IsFinite(Parsed))
		{
			return false;
		}
		OutValue = Parsed;
		return true;
	}

	// Returns false so that a caller can log and clear its valid flag in one statement.
	bool Reject(const TCHAR* Key, const FString& Value)
	{
		UE_LOG(LogQuillark, Warning, TEXT("ZRN.Fluid.Player.Modify: %s\"%s\" is malformed or out of range; the player fluid keeps its parameters"), Key, *Value);
		return false;
	}
}

UPlayerFluidComponent::UPlayerFluidComponent()
{
	// At 35 units a voxel the grid spans 4480 x 4480 x 2800 units.
	DimensionX = 128;
	DimensionY = 128;
	DimensionZ = 80;
	VoxelSize = 35.f;
	SetUsingAbsoluteRotation(true);
	PrimaryComponentTick.bCanEverTick = true;
}

void UPlayerFluidComponent::BeginPlay()
{
	Super::BeginPlay();
	SetComponentTickEnabled(bAutoActivate);
	UKZWManagerComponent* Particles = UKZWManagerComponent::TryGetInstance(this);
	ResourceManager = Particles != nullptr ? Particles->GetResourceManager() : nullptr;
	if (ResourceManager != nullptr)
	{
		TextureHandle = ResourceManager->RegisterTextureResource(FluidVelocityTextureName, GetTexture());
	}
}

void UPlayerFluidComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	Super::EndPlay(EndPlayReason);
	// Unregisters only while the fluid is enabled and the manager still exists; the handle is
	// cleared either way.
	if (IZRNFluid::IsEnabled() && IsValid(ResourceManager))
	{
		ResourceManager->UnregisterTextureResource(FluidVelocityTextureName, TextureHandle);
	}
	TextureHandle.Invalidate();
	IConsoleVariable* Variable = LevelRuntimeConsoleVariables::CVarFluidPlayerModify.AsVariable();
	Variable->OnChangedDelegate().Remove(ModifyCallback);
	ModifyCallback.Reset();
}

void UPlayerFluidComponent::Activate(bool bReset)
{
	Super::Activate(bReset);
	// One callback at a time: activating again replaces it.
	FConsoleVariableMulticastDelegate& Changed = LevelRuntimeConsoleVariables::CVarFluidPlayerModify.AsVariable()->OnChangedDelegate();
	Changed.Remove(ModifyCallback);
	// The weak binding keeps the callback from running once the component is gone. Several changes
	// between two ticks merge into one, since the tick reads the variable's latest text.
	ModifyCallback = Changed.AddWeakLambda(this, [this](IConsoleVariable*) { bParametersChanged = true; });
	if (IZRNFluid::IsEnabled())
	{
		SetComponentTickEnabled(true);
	}
}

void UPlayerFluidComponent::Deactivate()
{
	SetComponentTickEnabled(false);
	LevelRuntimeConsoleVariables::CVarFluidPlayerModify.AsVariable()->OnChangedDelegate().Remove(ModifyCallback);
	ModifyCallback.Reset();
	Super::Deactivate();
}

void UPlayerFluidComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	// Comes before the flag is looked at, so a change made while the fluid is disabled stays
	// pending.
	if (!IZRNFluid::IsEnabled())
	{
		return;
	}
	if (bParametersChanged)
	{
		// Cleared before applying, so a rejected text is warned about once and not on every tick.
		bParametersChanged = false;
		ApplyParameterChange();
	}
	PublishBox();
}

void UPlayerFluidComponent::ApplyParameterChange()
{
	FPlayerFluidParameters Parameters;
	// The keys are written in lower case, hence the conversion. A single bad value leaves the
	// whole simulation as it was, even if the other keys were fine.
	if (!ParseParams(LevelRuntimeConsoleVariables::CVarFluidPlayerModify.GetValueOnGameThread().ToLower(), Parameters))
	{
		return;
	}
	ModifyComponent(Parameters.DimensionX, Parameters.DimensionY, Parameters.DimensionZ, Parameters.ObstacleUpScaleFactor);
	SetVoxelSize(Parameters.VoxelSize);
	SetVorticity(Parameters.Vorticity);
	SetVorticityEnabled(Parameters.Vorticity != 0.f);
}

void UPlayerFluidComponent::PublishBox()
{
	// Looked up again whenever the cached manager is missing or no longer valid, so a manager that
	// turns up late is found on a later tick.
	if (!IsValid(CachedKZWMC))
	{
		CachedKZWMC = UKZWManagerComponent::TryGetInstance(this);
	}
	FKZWParticleEventStream* Particles = CachedKZWMC != nullptr ? CachedKZWMC->GetManager() : nullptr;
	if (Particles == nullptr)
	{
		return;
	}
	const FBox Box = GetBox();
	Particles->SetExternalVarArg(TEXT("Player_Fluid_Max"), Box.Max);
	Particles->SetExternalVarArg(TEXT("Player_Fluid_Min"), Box.Min);
}

bool UPlayerFluidComponent::ParseParams(const FString& Text, FPlayerFluidParameters& Parameters) const
{
	// Starts from the current settings, so keys missing from the text change nothing.
	Parameters.DimensionX = GetDimensionX();
	Parameters.DimensionY = GetDimensionY();
	Parameters.DimensionZ = GetDimensionZ();
	Parameters.ObstacleUpScaleFactor = GetObstacleUpScaleFactor();
	Parameters.VoxelSize = GetVoxelSize();
	// Disabled vorticity is represented as 0, and applying 0 disables it again; a text with only
	// "voxelsize=40" therefore does not switch vorticity on.
	Parameters.Vorticity = IsVorticityEnabled() ? GetVorticity() : 0.f;
	return ParseParameterText(Text, Parameters);
}

bool UPlayerFluidComponent::ParseParameterText(const FString& Text, FPlayerFluidParameters& Parameters)
{
	using namespace PlayerFluidParse;
	bool bValid = true;
	FString Value;
	if (FindValue(Text, TEXT("dim="), Value))
	{
		// Preset with the old sizes, so the axes a short value such as "96x96" does not reach keep
		// theirs.
		int32 Dimensions[3] = {Parameters.DimensionX, Parameters.DimensionY, Parameters.DimensionZ};
		const bool bRead = ReadDimensions(Value, Dimensions);
		Parameters.DimensionX = Dimensions[0];
		Parameters.DimensionY = Dimensions[1];
		Parameters.DimensionZ = Dimensions[2];
		const auto InRange = [](int32 Dimension) { return Dimension >= 8 && Dimension <= 256; };
		if (!bRead || !InRange(Dimensions[0]) || !InRange(Dimensions[1]) || !InRange(Dimensions[2]))
		{
			bValid = Reject(TEXT("dim="), Value);
		}
	}
	if (FindValue(Text, TEXT("obstaclescale="), Value))
	{
		int32 Scale = 0;
		const TCHAR* Cursor = *Value;
		const bool bRead = Value.Len() > 0 && Value[0] != TEXT('-') && ReadInteger(Cursor, Scale);
		// The whole number decides: a byte cut of 258 would pass as 2.
		Parameters.ObstacleUpScaleFactor = static_cast<EFluidObstacleUpScaleFactor>(static_cast<uint8>(Scale));
		if (!bRead || (Scale != 1 && Scale != 2 && Scale != 4))
		{
			bValid = Reject(TEXT("obstaclescale="), Value);
		}
	}
	if (FindValue(Text, TEXT("voxelsize="), Value))
	{
		const bool bRead = ReadFloat(Value, Parameters.VoxelSize);
		// The value is written before it is checked: "voxelsize=4" leaves 4 in Parameters and
		// returns false, so callers must drop Parameters on failure.
		if (!bRead || Parameters.VoxelSize < 5.f || Parameters.VoxelSize > 200.f)
		{
			bValid = Reject(TEXT("voxelsize="), Value);
		}
	}
	if (FindValue(Text, TEXT("vorticity="), Value))
	{
		const bool bRead = ReadFloat(Value, Parameters.Vorticity);
		if (!bRead || Parameters.Vorticity < 0.f || Parameters.Vorticity > 50.f)
		{
			bValid = Reject(TEXT("vorticity="), Value);
		}
	}
	// Once false it stays false; the later keys are still read, so one call can warn about several
	// of them.
	return bValid;
}
