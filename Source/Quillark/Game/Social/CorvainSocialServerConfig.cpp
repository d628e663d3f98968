/*
 * Fetches a JSON document through the social manager's task queue, checks it, and writes its
 * overrides into the registered tweakables. A cached text takes the same path through
 * ApplyServerConfig at start-up as a fetched one does later, so both meet the same checks.
 * ConfigObject holds the document in force; the getters read it by dotted path and fall back to
 * the caller's default. Connecting and Tick both lead to ForceRefresh, where one flag keeps a
 * second fetch from being queued before the first completes.
 */
#include "Game/Social/CorvainSocialServerConfig.h"

#include "CorvainSaveGame.h"
#include "Dom/JsonObject.h"
#include "Dom/JsonValue.h"
#include "Game/Social/CorvainSocialManager.h"
#include "Game/Social/SocialGetServerConfigResult.h"
#include "Game/Social/SocialTask.h"
#include "Game/Social/SocialTweakables.h"
#include "INimbrelModuleInterface.h"
#include "NimbrelConfigInterface.h"
#include "Quillark.h"
#include "Serialization/JsonReader.h"
#include "Serialization/JsonSerializer.h"
#include "ZRNTweakableRegistry.h"

#include <cmath>

namespace
{
	// The one fetch of the configuration document.
	struct FGetServerConfigTask : public TSocialTask<FSocialGetServerConfigResult>
	{
		virtual FString GetTypeName() const override { return TEXT("GetServerConfig"); }
		virtual bool Start() override
		{
			// StartTasks takes false from here as an immediate failure. With true the task stays
			// in the active list, even when there is no config interface and so no request, until
			// its Tick reports it done or it is cancelled.
			TSharedPtr<Nimbrel::FConfigInterface, ESPMode::ThreadSafe> Config = INimbrelModuleInterface::Get().GetConfigInterface();
			if (Config.IsValid())
			{
				Config->GetConfigData(MakeCompletion(this, [](FGetServerConfigTask& Task, bool bSuccess, const FConfig_OnGetConfigDataCompleteCallbackInfo* Info, const FNimbrelError&)
				{
					Task.bDone = true;
					Task.bSucceeded = bSuccess;
					if (bSuccess && Info != nullptr)
					{
						Task.Result.ConfigData = Info->Config;
					}
				}));
			}
			// Started whatever the request said: its completion (or none) decides.
			return true;
		}
	};

	// A number of the document as a tweakable may hold it: finite, within the tweakable's range
	// (when it has one).
	bool ReadBoundedNumber(const FZRNTweakable& Tweakable, const TSharedPtr<FJsonValue>& Value, double& Out)
	{
		// The type is tested before the conversion because TryGetNumber also accepts strings that
		// hold a number, and "5" in quotes must not pass as 5. Out may already have been changed
		// when this returns false.
		if (!Value.IsValid() || Value->Type != EJson::Number || !Value->TryGetNumber(Out) || !std::isfinite(Out))
		{
			return false;
		}
		// A range counts only when its minimum is below its maximum; equal bounds mean no
		// clamping. With a range of 1 to 8, a document value of 12 is written as 8 rather than
		// refused.
		if (Tweakable.RangeMin < Tweakable.RangeMax)
		{
			Out = FMath::Clamp(Out, static_cast<double>(Tweakable.RangeMin), static_cast<double>(Tweakable.RangeMax));
		}
		return true;
	}

	int32 ToInt(double Number)
	{
		// Clamped while still a double, because casting a value outside int32 is undefined.
		// 5000000000 becomes 2147483647, and 3.9 is cut to 3.
		return static_cast<int32>(FMath::Clamp(Number, static_cast<double>(MIN_int32), static_cast<double>(MAX_int32)));
	}

	// The components of a vector-like object, by name; false when one is missing or no number.
	template <int32 Count>
	bool ReadComponents(const FZRNTweakable& Tweakable, const TSharedPtr<FJsonValue>& Value, const TCHAR* const (&Names)[Count], double (&Out)[Count])
	{
		const TSharedPtr<FJsonObject>* Object = nullptr;
		if (!Value.IsValid() || Value->Type != EJson::Object || !Value->TryGetObject(Object) || Object == nullptr || !Object->IsValid())
		{
			return false;
		}
		for (int32 Index = 0; Index < Count; ++Index)
		{
			// The tweakable's single range applies to each component separately. Extra members of
			// the object are ignored.
			if (!ReadBoundedNumber(Tweakable, (*Object)->TryGetField(Names[Index]), Out[Index]))
			{
				return false;
			}
		}
		return true;
	}

	const TCHAR* const XY[] = {TEXT("x"), TEXT("y")};
	const TCHAR* const XYZ[] = {TEXT("x"), TEXT("y"), TEXT("z")};
	const TCHAR* const XYZW[] = {TEXT("x"), TEXT("y"), TEXT("z"), TEXT("w")};
	const TCHAR* const RGBA[] = {TEXT("r"), TEXT("g"), TEXT("b"), TEXT("a")};

	// Writes the value into the tweakable by its type; false (nothing written) when the value
	// does not have the type's shape.
	bool WriteTweakable(FZRNTweakable& Tweakable, const TSharedPtr<FJsonValue>& Value)
	{
		// Values are collected in locals first and stored only once all have been read, so a
		// vector whose z is missing leaves the tweakable's old x and y in place.
		double N[4] = {};
		// Tweakable.Value is untyped, so the Type tag alone decides the cast. A new case must cast
		// to exactly the type that the tag's storage has.
		switch (Tweakable.Type)
		{
		case EZRNTweakableType::Bool:
		{
			bool bValue = false;
			if (!Value.IsValid() || Value->Type != EJson::Boolean || !Value->TryGetBool(bValue))
			{
				return false;
			}
			*static_cast<bool*>(Tweakable.Value) = bValue;
			return true;
		}
		case EZRNTweakableType::Int:
			if (!ReadBoundedNumber(Tweakable, Value, N[0]))
			{
				return false;
			}
			*static_cast<int32*>(Tweakable.Value) = ToInt(N[0]);
			return true;
		case EZRNTweakableType::Float:
			if (!ReadBoundedNumber(Tweakable, Value, N[0]))
			{
				return false;
			}
			*static_cast<float*>(Tweakable.Value) = static_cast<float>(N[0]);
			return true;
		case EZRNTweakableType::Vector2D:
		{
			double C[2];
			if (!ReadComponents(Tweakable, Value, XY, C))
			{
				return false;
			}
			*static_cast<FVector2D*>(Tweakable.Value) = FVector2D(static_cast<float>(C[0]), static_cast<float>(C[1]));
			return true;
		}
		case EZRNTweakableType::Vector:
		{
			double C[3];
			if (!ReadComponents(Tweakable, Value, XYZ, C))
			{
				return false;
			}
			*static_cast<FVector*>(Tweakable.Value) = FVector(static_cast<float>(C[0]), static_cast<float>(C[1]), static_cast<float>(C[2]));
			return true;
		}
		case EZRNTweakableType::Vector4:
			if (!ReadComponents(Tweakable, Value, XYZW, N))
			{
				return false;
			}
			*static_cast<FVector4*>(Tweakable.Value) = FVector4(static_cast<float>(N[0]), static_cast<float>(N[1]), static_cast<float>(N[2]), static_cast<float>(N[3]));
			return true;
		case EZRNTweakableType::IntPoint:
		{
			double C[2];
			if (!ReadComponents(Tweakable, Value, XY, C))
			{
				return false;
			}
			*static_cast<FIntPoint*>(Tweakable.Value) = FIntPoint(ToInt(C[0]), ToInt(C[1]));
			return true;
		}
		case EZRNTweakableType::IntVector:
		{
			double C[3];
			if (!ReadComponents(Tweakable, Value, XYZ, C))
			{
				return false;
			}
			*static_cast<FIntVector*>(Tweakable.Value) = FIntVector(ToInt(C[0]), ToInt(C[1]), ToInt(C[2]));
			return true;
		}
		case EZRNTweakableType::IntVector4:
			if (!ReadComponents(Tweakable, Value, XYZW, N))
			{
				return false;
			}
			*static_cast<FIntVector4*>(Tweakable.Value) = FIntVector4(ToInt(N[0]), ToInt(N[1]), ToInt(N[2]), ToInt(N[3]));
			return true;
		case EZRNTweakableType::LinearColor:
			if (!ReadComponents(Tweakable, Value, RGBA, N))
			{
				return false;
			}
			*static_cast<FLinearColor*>(Tweakable.Value) = FLinearColor(static_cast<float>(N[0]), static_cast<float>(N[1]), static_cast<float>(N[2]), static_cast<float>(N[3]));
			return true;
		// Types without a case are left untouched and reported as not written.
		default:
			return false;
		}
	}
}

FSocialFuture<FSocialGetServerConfigResult> UCorvainSocialManager::RetrieveServerConfig()
{
	return QueueTask<FGetServerConfigTask>();
}

void UCorvainSocialServerConfig::Initialize(UCorvainSocialManager* InManager)
{
	Manager = InManager;
	if (Manager == nullptr)
	{
		return;
	}
	// Adding uniquely keeps a repeated Initialize from binding the handler twice.
	Manager->OnConnected.AddUniqueDynamic(this, &UCorvainSocialServerConfig::OnConnected);
	const UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(Manager->GetOuter());
	if (IsValid(SaveGame) && !SaveGame->CachedServerConfig.IsEmpty())
	{
		// Overrides from the last kept document take effect before any connection. The result is
		// not needed: a cached text that is refused just leaves no document.
		ApplyServerConfig(SaveGame->CachedServerConfig);
	}
}

void UCorvainSocialServerConfig::OnConnected()
{
	// Runs on each connection even when auto refresh is off, since that setting is only tested in
	// Tick.
	ForceRefresh();
}

void UCorvainSocialServerConfig::Tick(float DeltaSeconds)
{
	if (Manager == nullptr || !Manager->IsConnectedToServers() || !SocialTweakables::EnableServerConfigAutoRefresh.Get())
	{
		return;
	}
	TimeSinceRefresh += DeltaSeconds;
	// The clock keeps counting while a fetch is under way, and ForceRefresh then returns at once.
	// As completion sets it back to zero, the interval runs from the answer: with 60 seconds and a
	// fetch that takes 2, fetches start a little over 62 seconds apart.
	if (TimeSinceRefresh > SocialTweakables::TimeBetweenServerConfigRetrieval.Get())
	{
		ForceRefresh();
	}
}

void UCorvainSocialServerConfig::ForceRefresh()
{
	if (bRefreshInFlight || Manager == nullptr)
	{
		return;
	}
	// Set before the task is queued, so that any further call returns early until OnComplete
	// clears it.
	bRefreshInFlight = true;
	TimeSinceRefresh = 0.0f;
	// The task can outlive this object, so the callbacks hold it weakly and do nothing once it is
	// gone.
	TWeakObjectPtr<UCorvainSocialServerConfig> WeakThis(this);
	Manager->RetrieveServerConfig()
		.OnSuccess([WeakThis](const FSocialGetServerConfigResult& Result)
		{
			if (WeakThis.IsValid())
			{
				WeakThis->StoreServerConfig(Result.ConfigData);
			}
		})
		.OnComplete([WeakThis]()
		{
			if (WeakThis.IsValid())
			{
				// The manager runs the complete callbacks after success, failure and cancellation
				// alike. Clearing the flag only on success would block every later refresh after
				// one failed fetch.
				WeakThis->TimeSinceRefresh = 0.0f;
				WeakThis->bRefreshInFlight = false;
			}
		});
}

void UCorvainSocialServerConfig::StoreServerConfig(const FString& Text)
{
	// Applied first: only a document that is kept (or an empty one) replaces the cached one, so
	// one bad answer does not wipe the last good overrides at the next start.
	if (!ApplyServerConfig(Text))
	{
		return;
	}
	UCorvainSaveGame* SaveGame = Manager != nullptr ? UCorvainSaveGame::Get(Manager->GetOuter()) : nullptr;
	if (IsValid(SaveGame))
	{
		// The raw text is cached, not the parsed object, so the next start checks it again,
		// against the oldest version supported by then.
		SaveGame->CachedServerConfig = Text;
		SaveGame->MarkAsDirty(ESavePriority::Low);
	}
}

bool UCorvainSocialServerConfig::ApplyServerConfig(const FString& Text)
{
	// Dropped before any check, so a refused text leaves no document for the getters. Tweakables
	// written by an earlier document keep their values.
	ConfigObject.Reset();
	if (Text.IsEmpty())
	{
		return true;
	}
	// Tested before parsing, so an oversized text costs no parse.
	if (Text.Len() > MaxDocumentBytes)
	{
		UE_LOG(LogQuillark, Warning, TEXT("Social: server config refused: %d bytes, at most %d"), Text.Len(), MaxDocumentBytes);
		return false;
	}
	TSharedPtr<FJsonObject> Parsed;
	if (!FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(Text), Parsed) || !Parsed.IsValid())
	{
		UE_LOG(LogQuillark, Warning, TEXT("Social: server config refused: not a JSON object"));
		return false;
	}
	const TSharedPtr<FJsonValue> VersionValue = Parsed->TryGetField(TEXT("Version"));
	int32 Version = 0;
	if (!VersionValue.IsValid() || VersionValue->Type != EJson::Number || !VersionValue->TryGetNumber(Version))
	{
		UE_LOG(LogQuillark, Warning, TEXT("Social: server config refused: no Version"));
		return false;
	}
	// Compared before this document's own tweakables are written, so it cannot lower the bar for
	// itself. With an oldest version of 3, Version 3 is taken and 2 is refused.
	if (static_cast<float>(Version) < SocialTweakables::OldestSupportedServerConfigVersion.Get())
	{
		UE_LOG(LogQuillark, Warning, TEXT("Social: server config refused: Version %d is older than %g"), Version, SocialTweakables::OldestSupportedServerConfigVersion.Get());
		return false;
	}
	// Must be set before ApplyTweakables, which finds its members through GetValue.
	ConfigObject = Parsed;
	ApplyTweakables();
	return true;
}

void UCorvainSocialServerConfig::ApplyTweakables()
{
	const TSharedPtr<const FJsonValue> Tweakables = GetValue(TEXT("Tweakables"));
	const TSharedPtr<FJsonObject>* Object = nullptr;
	// A document without a Tweakables object is still kept, and its other values stay readable
	// through the getters.
	if (!Tweakables.IsValid() || Tweakables->Type != EJson::Object || !Tweakables->TryGetObject(Object) || Object == nullptr || !Object->IsValid())
	{
		return;
	}
	for (const TPair<FString, TSharedPtr<FJsonValue>>& Member : (*Object)->Values)
	{
		// The whole key is the registered name, not a dotted path. An unknown name or a value of
		// the wrong shape skips that member only.
		FZRNTweakable* Tweakable = FZRNTweakableRegistry::FindTweakable(Member.Key);
		if (Tweakable == nullptr || Tweakable->Value == nullptr || !WriteTweakable(*Tweakable, Member.Value))
		{
			continue;
		}
		// Below one task at a time nothing online would run again, this fetch included.
		if (Tweakable == &SocialTweakables::MaxActiveTasks)
		{
			int32& Limit = *static_cast<int32*>(Tweakable->Value);
			// A written 0 or -3 becomes 1; higher limits stay as they are.
			Limit = FMath::Max(1, Limit);
		}
	}
}

TSharedPtr<const FJsonValue> UCorvainSocialServerConfig::GetValue(const FString& Path) const
{
	if (!ConfigObject.IsValid())
	{
		return nullptr;
	}
	TSharedPtr<FJsonObject> Current = ConfigObject;
	FString Rest = Path;
	FString Left;
	FString Right;
	// Each pass takes the part before the first dot and steps into it. For "A.B.C" it enters A,
	// then B, and the loop ends with "C" left to look up. A member whose own name contains a dot
	// cannot be reached.
	while (Rest.Split(TEXT("."), &Left, &Right))
	{
		const TSharedPtr<FJsonValue> Member = Current->TryGetField(Left);
		const TSharedPtr<FJsonObject>* Inner = nullptr;
		if (!Member.IsValid() || Member->Type != EJson::Object || !Member->TryGetObject(Inner) || Inner == nullptr || !Inner->IsValid())
		{
			return nullptr;
		}
		Current = *Inner;
		Rest = Right;
	}
	return Current->TryGetField(Rest);
}

int32 UCorvainSocialServerConfig::GetInt(const FString& Path, int32 Default) const
{
	const TSharedPtr<const FJsonValue> Value = GetValue(Path);
	int32 Number = 0;
	// A number in quotes gives the default, as does a missing member. Tweakable ranges play no
	// part here, so callers must bound the result themselves.
	return Value.IsValid() && Value->Type == EJson::Number && Value->TryGetNumber(Number) ? Number : Default;
}

float UCorvainSocialServerConfig::GetFloat(const FString& Path, float Default) const
{
	const TSharedPtr<const FJsonValue> Value = GetValue(Path);
	float Number = 0.0f;
	return Value.IsValid() && Value->Type == EJson::Number && Value->TryGetNumber(Number) ? Number : Default;
}

FString UCorvainSocialServerConfig::GetString(const FString& Path, const FString& Default) const
{
	const TSharedPtr<const FJsonValue> Value = GetValue(Path);
	FString Text;
	// Unlike GetInt and GetFloat this does not test the JSON type, so whatever TryGetString can
	// convert to text is accepted.
	return Value.IsValid() && Value->TryGetString(Text) ? Text : Default;
}
