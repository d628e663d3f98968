/*
 * Implements the console: named variables and commands, their registration, and setting them from
 * configuration or typed input. One manager maps lower-cased names to objects, and variables
 * convert text to their type through a traits struct. Each set goes through TrySet, which checks
 * read-only state, setter priority and syntax before it stores the value and tells listeners.
 * Configuration may arrive before a variable registers; its text then waits in a hidden entry, and
 * registration carries it over. Replaced and unregistered objects are kept until the manager is
 * destroyed, so pointers handed out earlier stay usable.
 */
#include "HAL/IConsoleManager.h"

#include "Containers/Map.h"
#include "Logging/LogMacros.h"
#include "Misc/OutputDevice.h"
#include "Misc/Parse.h"
#include "Misc/ScopeLock.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string_view>
#include <utility>

DEFINE_LOG_CATEGORY_STATIC(LogConsoleManager, Log, All);

namespace
{
	// The setter is stored in a bit field inside the flags, so the other flags are masked off
	// before the comparison.
	const TCHAR* SetByName(uint32 SetBy)
	{
		switch (SetBy & ECVF_SetByMask)
		{
		case ECVF_SetByConstructor: return TEXT("Constructor");
		case ECVF_SetByScalability: return TEXT("Scalability");
		case ECVF_SetByGameSetting: return TEXT("GameSetting");
		case ECVF_SetByProjectSetting: return TEXT("ProjectSetting");
		case ECVF_SetBySystemSettingsIni: return TEXT("SystemSettingsIni");
		case ECVF_SetByDeviceProfile: return TEXT("DeviceProfile");
		case ECVF_SetByConsoleVariablesIni: return TEXT("ConsoleVariablesIni");
		case ECVF_SetByCommandline: return TEXT("Commandline");
		case ECVF_SetByCode: return TEXT("Code");
		case ECVF_SetByConsole: return TEXT("Console");
		default: return TEXT("Unknown");
		}
	}

	// Where a set's refusal or adjustment goes while console input sets a variable: the input
	// answers on its own output device, in one line, instead of the log.
	thread_local FString* GSetMessageCapture = nullptr;

	void ReportSet(const FString& Message)
	{
		// The capture holds one message and a later one replaces it. The pointer is per thread, so
		// sets made on other threads still go to the log.
		if (GSetMessageCapture != nullptr)
		{
			*GSetMessageCapture = Message;
			return;
		}
		UE_LOG(LogConsoleManager, Warning, TEXT("%s"), *Message);
	}

	// Null is treated as empty text, which the number and boolean parsers then refuse.
	FString Trimmed(const TCHAR* Text)
	{
		return FString(Text ? Text : TEXT("")).TrimStartAndEnd();
	}

	// Whole-text parses: trailing garbage ("12abc") is refused, and so are "nan" and "inf": no
	// numeric variable has a meaning for them.
	bool ParseFloat(const TCHAR* Text, float& Out)
	{
		const FString Value = Trimmed(Text);
		if (Value.IsEmpty())
		{
			return false;
		}
		char* End = nullptr;
		// strtof sets errno on failure but does not clear it on success, so an old error would
		// otherwise be taken for this one.
		errno = 0;
		const float Parsed = std::strtof(*Value, &End);
		// End still at the start means no number was found, and End before the terminator means
		// trailing text. ERANGE catches a value like "1e50", which is too large for a float.
		if (End == *Value || *End != 0 || errno == ERANGE || !std::isfinite(Parsed))
		{
			return false;
		}
		Out = Parsed;
		return true;
	}

	// bOutAdjusted: the text was a number with a fraction, of which only the integer part is kept.
	bool ParseInt(const TCHAR* Text, int32& Out, bool* bOutAdjusted = nullptr)
	{
		const FString Value = Trimmed(Text);
		if (Value.IsEmpty())
		{
			return false;
		}
		char* End = nullptr;
		errno = 0;
		// Base 10 is fixed, so "010" is ten and not eight.
		const long long Parsed = std::strtoll(*Value, &End, 10);
		// Only text that is consumed whole is settled here. "5.0" stops at the point and goes on
		// to the floating-point attempt below.
		if (End != *Value && *End == 0)
		{
			// A whole number out of range is refused, not clamped.
			if (errno != 0 || Parsed < MIN_int32 || Parsed > MAX_int32)
			{
				return false;
			}
			Out = (int32)Parsed;
			return true;
		}
		// Configuration files often write integers as "5.0": take the integer part. In double,
		// which holds every int32 and the fractions around the ends exactly.
		errno = 0;
		const double AsDouble = std::strtod(*Value, &End);
		// The bounds are exclusive and one beyond the int32 range, because the fraction is cut off
		// afterwards: 2147483647.9 still becomes 2147483647, while 2147483648 is refused.
		if (End != *Value && *End == 0 && errno == 0 && std::isfinite(AsDouble) && AsDouble > -2147483649.0 && AsDouble < 2147483648.0)
		{
			// The cast cuts towards zero: "5.5" gives 5 and "-2.7" gives -2, both reported as
			// adjusted, while "5.0" gives 5 and is not.
			Out = (int32)AsDouble;
			if (bOutAdjusted)
			{
				*bOutAdjusted = (double)Out != AsDouble;
			}
			return true;
		}
		return false;
	}

	bool ParseBool(const TCHAR* Text, bool& Out)
	{
		const FString Value = Trimmed(Text);
		if (Value == TEXT("true") || Value == TEXT("yes") || Value == TEXT("on"))
		{
			Out = true;
			return true;
		}
		if (Value == TEXT("false") || Value == TEXT("no") || Value == TEXT("off"))
		{
			Out = false;
			return true;
		}
		float Number;
		// Any other number counts by being non-zero, so "1", "2" and "0.5" are true and "0" is
		// false.
		if (ParseFloat(*Value, Number))
		{
			Out = Number != 0.f;
			return true;
		}
		return false;
	}

	// Per-type conversions used by TConsoleVariable. FromString returns false and leaves the
	// variable's value alone when the text does not fit; Expected completes the error message
	// shown in that case.
	template <class T> struct TConsoleValueTraits;

	template <> struct TConsoleValueTraits<bool>
	{
		static bool FromString(const TCHAR* Text, bool& Out, bool&) { return ParseBool(Text, Out); }
		static FString ToString(bool V) { return V ? TEXT("true") : TEXT("false"); }
		static bool ToBool(bool V) { return V; }
		static int32 ToInt(bool V) { return V ? 1 : 0; }
		static float ToFloat(bool V) { return V ? 1.f : 0.f; }
		static const TCHAR* Expected() { return TEXT("a boolean"); }
	};

	template <> struct TConsoleValueTraits<int32>
	{
		static bool FromString(const TCHAR* Text, int32& Out, bool& bOutAdjusted) { return ParseInt(Text, Out, &bOutAdjusted); }
		static FString ToString(int32 V) { return FString::Printf(TEXT("%d"), V); }
		static bool ToBool(int32 V) { return V != 0; }
		static int32 ToInt(int32 V) { return V; }
		// A float holds whole numbers exactly only up to 16777216, so 16777217 reads back as
		// 16777216.
		static float ToFloat(int32 V) { return (float)V; }
		static const TCHAR* Expected() { return TEXT("an integer from -2147483648 to 2147483647"); }
	};

	template <> struct TConsoleValueTraits<float>
	{
		static bool FromString(const TCHAR* Text, float& Out, bool&) { return ParseFloat(Text, Out); }
		// %g prints six significant digits: 1234567 is shown as 1.23457e+06. GetString and the
		// console echo use this form.
		static FString ToString(float V) { return FString::Printf(TEXT("%g"), V); }
		static bool ToBool(float V) { return V != 0.f; }
		// Cuts towards zero, so 2.9 reads as 2.
		static int32 ToInt(float V) { return (int32)V; }
		static float ToFloat(float V) { return V; }
		static const TCHAR* Expected() { return TEXT("a number"); }
	};

	// Accepts any text, with null as empty. The typed getters parse the string anew on each call
	// and fall back to false or zero when it does not parse; "2.7" read as an integer gives 2.
	template <> struct TConsoleValueTraits<FString>
	{
		static bool FromString(const TCHAR* Text, FString& Out, bool&) { Out = Text ? Text : TEXT(""); return true; }
		static FString ToString(const FString& V) { return V; }
		static bool ToBool(const FString& V) { bool B = false; return ParseBool(*V, B) && B; }
		static int32 ToInt(const FString& V) { int32 I = 0; ParseInt(*V, I); return I; }
		static float ToFloat(const FString& V) { float F = 0.f; ParseFloat(*V, F); return F; }
		static const TCHAR* Expected() { return TEXT("a string"); }
	};

	/** Name, help and flags shared by variables and commands. */
	template <class BaseType>
	class TConsoleObjectBase : public BaseType
	{
	public:
		// Null help becomes an empty string, so GetHelp does not return null.
		TConsoleObjectBase(const TCHAR* InName, const TCHAR* InHelp, uint32 InFlags)
			: Name(InName), Help(InHelp ? InHelp : TEXT("")), Flags((EConsoleVariableFlags)InFlags)
		{
		}

		virtual const TCHAR* GetHelp() const override { return *Help; }
		virtual void SetHelp(const TCHAR* Value) override { Help = Value ? Value : TEXT(""); }
		virtual EConsoleVariableFlags GetFlags() const override { return Flags; }
		virtual void SetFlags(const EConsoleVariableFlags Value) override { Flags = Value; }
		const FString& GetName() const { return Name; }

	protected:
		FString Name;
		FString Help;
		EConsoleVariableFlags Flags;
	};

	/** A variable over storage it owns or references; T is bool, int32, float or FString. */
	template <class T>
	class TConsoleVariable : public TConsoleObjectBase<IConsoleVariable>
	{
	public:
		// With InRef, the starting value is read from the referenced storage and DefaultValue is
		// ignored.
		TConsoleVariable(const TCHAR* InName, const T& DefaultValue, const TCHAR* InHelp, uint32 InFlags, T* InRef)
			: TConsoleObjectBase<IConsoleVariable>(InName, InHelp, InFlags), Data(InRef ? *InRef : DefaultValue), Ref(InRef)
		{
			// A new variable starts as set by its constructor.
			Flags = (EConsoleVariableFlags)((uint32)Flags & ~(uint32)ECVF_SetByMask);
		}

		virtual void Set(const TCHAR* InValue, EConsoleVariableFlags SetBy) override { TrySet(InValue, SetBy); }

		// All checks come before the first change, so a refused set leaves value, setter and
		// listeners untouched. False means refused; true covers an adjusted value as well.
		virtual bool TrySet(const TCHAR* InValue, EConsoleVariableFlags SetBy) override
		{
			const uint32 NewPri = (uint32)SetBy & ECVF_SetByMask;
			const uint32 OldPri = (uint32)Flags & ECVF_SetByMask;
			// Read-only stops code and console only. Other setters, such as configuration, still
			// pass on to the priority check.
			if (TestFlags(ECVF_ReadOnly) && (NewPri == ECVF_SetByCode || NewPri == ECVF_SetByConsole))
			{
				ReportSet(FString::Printf(TEXT("Setting the read-only console variable '%s' by %s was ignored."), *Name, SetByName(NewPri)));
				return false;
			}
			// An equal priority passes, so among setters of the same rank the latest one wins.
			if (NewPri < OldPri)
			{
				ReportSet(FString::Printf(TEXT("Setting the console variable '%s' by %s was ignored: it was set by %s, which has a higher priority. Value remains '%s'."),
					*Name, SetByName(NewPri), SetByName(OldPri), *GetString()));
				return false;
			}
			// Parsed into a local first, so that text which fails halfway cannot damage the
			// current value.
			T Parsed;
			bool bAdjusted = false;
			if (!TConsoleValueTraits<T>::FromString(InValue, Parsed, bAdjusted))
			{
				ReportSet(FString::Printf(TEXT("%s: cannot set '%s', expected %s"), *Name, InValue ? InValue : TEXT(""), TConsoleValueTraits<T>::Expected()));
				return false;
			}
			if (bAdjusted)
			{
				// Only a notice: the set goes on with the integer part.
				ReportSet(FString::Printf(TEXT("%s: '%s' is not an integer; set to %s"), *Name, InValue ? InValue : TEXT(""), *TConsoleValueTraits<T>::ToString(Parsed)));
			}
			Storage() = Parsed;
			// Value and setter are both in place before the listeners run, so a handler that reads
			// the variable sees the new state. The new setter also becomes the priority that later
			// sets must match.
			Flags = (EConsoleVariableFlags)(((uint32)Flags & ~(uint32)ECVF_SetByMask) | NewPri);
			// What the handlers set in turn is theirs to report, not this input's.
			FString* const Capture = std::exchange(GSetMessageCapture, nullptr);
			// Listeners run after every accepted set, even when the new value equals the old one.
			OnChanged.Broadcast(this);
			// Restored so that the caller, which owns the captured string, finds the state it set
			// up.
			GSetMessageCapture = Capture;
			return true;
		}

		// A variable can be read as any of the four types, whatever its own type is; the traits
		// convert. A string variable holding "on" gives true here.
		virtual bool GetBool() const override { return TConsoleValueTraits<T>::ToBool(Storage()); }
		virtual int32 GetInt() const override { return TConsoleValueTraits<T>::ToInt(Storage()); }
		virtual float GetFloat() const override { return TConsoleValueTraits<T>::ToFloat(Storage()); }
		virtual FString GetString() const override { return TConsoleValueTraits<T>::ToString(Storage()); }
		// Adds to the listeners and does not replace one set before.
		virtual void SetOnChangedCallback(const FConsoleVariableDelegate& Callback) override { OnChanged.Add(Callback); }
		virtual FConsoleVariableMulticastDelegate& OnChangedDelegate() override { return OnChanged; }

		virtual IConsoleVariable* AsVariable() override { return this; }
		virtual bool IsVariableBool() const override { return std::is_same_v<T, bool>; }
		virtual bool IsVariableInt() const override { return std::is_same_v<T, int32>; }
		virtual bool IsVariableFloat() const override { return std::is_same_v<T, float>; }
		virtual bool IsVariableString() const override { return std::is_same_v<T, FString>; }
		// Of these four, only the one that matches T can return data; the others return null.
		virtual TConsoleVariableData<bool>* AsVariableBool() override { return DataAs<bool>(); }
		virtual TConsoleVariableData<int32>* AsVariableInt() override { return DataAs<int32>(); }
		virtual TConsoleVariableData<float>* AsVariableFloat() override { return DataAs<float>(); }
		virtual TConsoleVariableData<FString>* AsVariableString() override { return DataAs<FString>(); }

		/** Stops referencing native storage (its owner is going away); the value is kept. */
		void Detach()
		{
			// The value is copied out before the pointer is dropped, because Storage() switches to
			// Data from then on. A second call finds no reference and does nothing.
			if (Ref)
			{
				Data.GetReferenceOnAnyThread() = *Ref;
				Ref = nullptr;
			}
		}

		bool IsReference() const { return Ref != nullptr; }

	private:
		template <class U>
		TConsoleVariableData<U>* DataAs()
		{
			// Bound variables have no data object of their own: their value lives in the referenced storage.
			if constexpr (std::is_same_v<T, U>)
			{
				return Ref ? nullptr : &Data;
			}
			else
			{
				return nullptr;
			}
		}

		// All reads and writes of the value go through here, so bound and self-contained variables
		// behave alike. Native code that changes a bound value directly is seen by the next read,
		// but no listener is called.
		T& Storage() { return Ref ? *Ref : Data.GetReferenceOnAnyThread(); }
		// The data accessor is not const, hence the cast; the result is handed out as const again.
		const T& Storage() const { return Ref ? *Ref : const_cast<TConsoleVariableData<T>&>(Data).GetReferenceOnAnyThread(); }

		TConsoleVariableData<T> Data;
		// Not owned. The storage has to live until Detach is called, which unregistering does.
		T* Ref;
		FConsoleVariableMulticastDelegate OnChanged;
	};

	/** A command over one of the delegate shapes. */
	class FConsoleCommand : public TConsoleObjectBase<IConsoleCommand>
	{
	public:
		using FRunner = TFunction<bool(const TArray<FString>&, UWorld*, FOutputDevice&)>;

		// The runner takes the widest argument list of the delegate shapes; each registration
		// overload passes a lambda that drops what its delegate does not use.
		FConsoleCommand(const TCHAR* InName, const TCHAR* InHelp, uint32 InFlags, FRunner InRunner)
			: TConsoleObjectBase<IConsoleCommand>(InName, InHelp, InFlags), Runner(MoveTemp(InRunner))
		{
		}

		virtual bool Execute(const TArray<FString>& Args, UWorld* InWorld, FOutputDevice& OutputDevice) override { return Runner(Args, InWorld, OutputDevice); }
		virtual IConsoleCommand* AsCommand() override { return this; }

	private:
		FRunner Runner;
	};

	// The interfaces do not offer the name, so this casts to the implementing class. That holds
	// only for objects created by this manager, and the command case is tested first because the
	// two base classes are unrelated types.
	const FString& NameOf(IConsoleObject* Object)
	{
		if (IConsoleCommand* Command = Object->AsCommand())
		{
			return static_cast<FConsoleCommand*>(Command)->GetName();
		}
		return static_cast<TConsoleObjectBase<IConsoleVariable>*>(Object->AsVariable())->GetName();
	}

	// Detach belongs to the template and not to the interface, so the right instantiation has to
	// be picked first. Commands have nothing to detach, and the last branch can assume FString
	// because it is the only type left.
	void DetachVariable(IConsoleObject* Object)
	{
		IConsoleVariable* Variable = Object->AsVariable();
		if (!Variable)
		{
			return;
		}
		if (Variable->IsVariableBool()) { static_cast<TConsoleVariable<bool>*>(Variable)->Detach(); }
		else if (Variable->IsVariableInt()) { static_cast<TConsoleVariable<int32>*>(Variable)->Detach(); }
		else if (Variable->IsVariableFloat()) { static_cast<TConsoleVariable<float>*>(Variable)->Detach(); }
		else { static_cast<TConsoleVariable<FString>*>(Variable)->Detach(); }
	}

	// True only if both are commands, or both are variables of the same value type.
	bool IsSameKind(IConsoleObject* A, IConsoleObject* B)
	{
		return A->IsVariableBool() == B->IsVariableBool() && A->IsVariableInt() == B->IsVariableInt() && A->IsVariableFloat() == B->IsVariableFloat()
			&& A->IsVariableString() == B->IsVariableString() && (A->AsCommand() != nullptr) == (B->AsCommand() != nullptr);
	}

	// Keys are lower-cased once, when made (KeyOf): equal keys are equal byte for byte, so they
	// are hashed and compared so, without folding every character again.
	struct FConsoleKeyFuncs : TDefaultMapKeyFuncs<FString, IConsoleObject*, false>
	{
		static bool Matches(const FString& A, const FString& B) { return A.Len() == B.Len() && std::memcmp(*A, *B, SIZE_T(A.Len())) == 0; }
		// Hashes exactly the bytes that Matches compares, so equal keys get equal hashes.
		static uint32 GetKeyHash(const FString& Key) { return uint32(std::hash<std::string_view>()(std::string_view(*Key, SIZE_T(Key.Len())))); }
	};

	// Owns all console objects. Each one is either in Objects, where its name leads to it, or in
	// Graveyard, where only old pointers do.
	class FConsoleManager : public IConsoleManager
	{
	public:
		virtual ~FConsoleManager() override
		{
			// No object is in both containers, so each is deleted once.
			for (auto& Pair : Objects)
			{
				delete Pair.Value;
			}
			for (IConsoleObject* Object : Graveyard)
			{
				delete Object;
			}
		}

		virtual IConsoleVariable* RegisterConsoleVariable(const TCHAR* Name, bool DefaultValue, const TCHAR* Help, uint32 Flags) override { return AddVariable<bool>(Name, DefaultValue, Help, Flags, nullptr); }
		virtual IConsoleVariable* RegisterConsoleVariable(const TCHAR* Name, int32 DefaultValue, const TCHAR* Help, uint32 Flags) override { return AddVariable<int32>(Name, DefaultValue, Help, Flags, nullptr); }
		virtual IConsoleVariable* RegisterConsoleVariable(const TCHAR* Name, float DefaultValue, const TCHAR* Help, uint32 Flags) override { return AddVariable<float>(Name, DefaultValue, Help, Flags, nullptr); }
		// Needed next to the FString overload: a string literal would otherwise choose the bool
		// one, since pointer to bool is a built-in conversion and is preferred over constructing
		// an FString.
		virtual IConsoleVariable* RegisterConsoleVariable(const TCHAR* Name, const TCHAR* DefaultValue, const TCHAR* Help, uint32 Flags) override { return AddVariable<FString>(Name, FString(DefaultValue), Help, Flags, nullptr); }
		virtual IConsoleVariable* RegisterConsoleVariable(const TCHAR* Name, const FString& DefaultValue, const TCHAR* Help, uint32 Flags) override { return AddVariable<FString>(Name, DefaultValue, Help, Flags, nullptr); }
		// In the Ref overloads the native variable serves as both the starting value and the
		// storage.
		virtual IConsoleVariable* RegisterConsoleVariableRef(const TCHAR* Name, bool& RefValue, const TCHAR* Help, uint32 Flags) override { return AddVariable<bool>(Name, RefValue, Help, Flags, &RefValue); }
		virtual IConsoleVariable* RegisterConsoleVariableRef(const TCHAR* Name, int32& RefValue, const TCHAR* Help, uint32 Flags) override { return AddVariable<int32>(Name, RefValue, Help, Flags, &RefValue); }
		virtual IConsoleVariable* RegisterConsoleVariableRef(const TCHAR* Name, float& RefValue, const TCHAR* Help, uint32 Flags) override { return AddVariable<float>(Name, RefValue, Help, Flags, &RefValue); }
		virtual IConsoleVariable* RegisterConsoleVariableRef(const TCHAR* Name, FString& RefValue, const TCHAR* Help, uint32 Flags) override { return AddVariable<FString>(Name, RefValue, Help, Flags, &RefValue); }

		// The delegate is captured by copy and shares its binding with the caller's. If the bound
		// object has died, ExecuteIfBound returns false and so does the command.
		virtual IConsoleCommand* RegisterConsoleCommand(const TCHAR* Name, const TCHAR* Help, const FConsoleCommandDelegate& Command, uint32 Flags) override
		{
			return AddCommand(Name, Help, Flags, [Command](const TArray<FString>&, UWorld*, FOutputDevice&) { return Command.ExecuteIfBound(); });
		}
		virtual IConsoleCommand* RegisterConsoleCommand(const TCHAR* Name, const TCHAR* Help, const FConsoleCommandWithArgsDelegate& Command, uint32 Flags) override
		{
			return AddCommand(Name, Help, Flags, [Command](const TArray<FString>& Args, UWorld*, FOutputDevice&) { return Command.ExecuteIfBound(Args); });
		}
		virtual IConsoleCommand* RegisterConsoleCommand(const TCHAR* Name, const TCHAR* Help, const FConsoleCommandWithWorldDelegate& Command, uint32 Flags) override
		{
			return AddCommand(Name, Help, Flags, [Command](const TArray<FString>&, UWorld* World, FOutputDevice&) { return Command.ExecuteIfBound(World); });
		}
		virtual IConsoleCommand* RegisterConsoleCommand(const TCHAR* Name, const TCHAR* Help, const FConsoleCommandWithWorldAndArgsDelegate& Command, uint32 Flags) override
		{
			return AddCommand(Name, Help, Flags, [Command](const TArray<FString>& Args, UWorld* World, FOutputDevice&) { return Command.ExecuteIfBound(Args, World); });
		}
		virtual IConsoleCommand* RegisterConsoleCommand(const TCHAR* Name, const TCHAR* Help, const FConsoleCommandWithOutputDeviceDelegate& Command, uint32 Flags) override
		{
			return AddCommand(Name, Help, Flags, [Command](const TArray<FString>&, UWorld*, FOutputDevice& Ar) { return Command.ExecuteIfBound(Ar); });
		}
		virtual IConsoleCommand* RegisterConsoleCommand(const TCHAR* Name, const TCHAR* Help, const FConsoleCommandWithWorldArgsAndOutputDeviceDelegate& Command, uint32 Flags) override
		{
			return AddCommand(Name, Help, Flags, [Command](const TArray<FString>& Args, UWorld* World, FOutputDevice& Ar) { return Command.ExecuteIfBound(Args, World, Ar); });
		}

		virtual void UnregisterConsoleObject(IConsoleObject* ConsoleObject, bool bKeepState) override
		{
			if (!ConsoleObject)
			{
				return;
			}
			FScopeLock ScopeLock(&Lock);
			const FString Key = KeyOf(*NameOf(ConsoleObject));
			IConsoleObject** Found = Objects.Find(Key);
			// The name may by now belong to another object, for instance when this one lost a
			// double registration or was already unregistered. Only the object that is really
			// listed may be taken out.
			if (!Found || *Found != ConsoleObject)
			{
				return;
			}
			// Referenced storage belongs to the unregistering code and may go away with it.
			DetachVariable(ConsoleObject);
			// A kept variable stays in the map but is marked, which hides it from lookups. When
			// the name registers again, AddObject hands over its value and setter. Commands have
			// no value to keep and are always removed.
			if (bKeepState && ConsoleObject->AsVariable())
			{
				ConsoleObject->SetFlags(ConsoleObject->GetFlags() | ECVF_Unregistered);
				return;
			}
			Objects.Remove(Key);
			// Not deleted, because other code may have stored the pointer from an earlier lookup.
			Graveyard.Add(ConsoleObject);
		}

		virtual void UnregisterConsoleObject(const TCHAR* Name, bool bKeepState) override
		{
			// FindConsoleObject and the other overload lock again on this thread, so the critical
			// section has to allow re-entry. Holding it across both keeps the object from changing
			// in between.
			FScopeLock ScopeLock(&Lock);
			if (IConsoleObject* Object = FindConsoleObject(Name))
			{
				UnregisterConsoleObject(Object, bKeepState);
			}
		}

		virtual IConsoleVariable* FindConsoleVariable(const TCHAR* Name, bool bTrackFrequentCalls = true) const override
		{
			IConsoleObject* Object = FindConsoleObject(Name, bTrackFrequentCalls);
			// Null both for an unknown name and for a command.
			return Object ? Object->AsVariable() : nullptr;
		}

		virtual IConsoleObject* FindConsoleObject(const TCHAR* Name, bool bTrackFrequentCalls = true) const override
		{
			FScopeLock ScopeLock(&Lock);
			IConsoleObject* Object = FindAny(Name);
			// Entries that only hold a value for later are treated as not found.
			return Object && IsLive(Object) ? Object : nullptr;
		}

		virtual TConsoleVariableData<int32>* FindTConsoleVariableDataInt(const TCHAR* Name) const override
		{
			IConsoleObject* Object = FindConsoleObject(Name);
			// Also null for an integer variable bound to native storage, as that has no data
			// object to return.
			return Object ? Object->AsVariableInt() : nullptr;
		}

		virtual TConsoleVariableData<float>* FindTConsoleVariableDataFloat(const TCHAR* Name) const override
		{
			IConsoleObject* Object = FindConsoleObject(Name);
			return Object ? Object->AsVariableFloat() : nullptr;
		}

		virtual bool IsNameRegistered(const TCHAR* Name) const override
		{
			return FindConsoleObject(Name) != nullptr;
		}

		virtual void ForEachConsoleObjectThatStartsWith(const FConsoleObjectVisitor& Visitor, const TCHAR* ThatStartsWith) const override
		{
			// A null prefix becomes empty text, which every name starts with, so all live objects
			// are visited.
			const FString Prefix = ThatStartsWith ? ThatStartsWith : TEXT("");
			VisitWhere(Visitor, [&Prefix](const FString& Name) { return Name.StartsWith(Prefix); });
		}

		virtual void ForEachConsoleObjectThatContains(const FConsoleObjectVisitor& Visitor, const TCHAR* ThatContains) const override
		{
			const FString Part = ThatContains ? ThatContains : TEXT("");
			VisitWhere(Visitor, [&Part](const FString& Name) { return Name.Contains(Part); });
		}

		virtual bool ProcessUserConsoleInput(const TCHAR* Input, FOutputDevice& Ar, UWorld* InWorld) override;

		virtual void SetFromIni(const TCHAR* Name, const TCHAR* Value, uint32 SetBy, bool bAllowCheating) override;

	private:
		// Makes names case-insensitive: "r.Foo" and "R.FOO" both become "r.foo". The object keeps
		// the spelling it was registered with for display.
		static FString KeyOf(const TCHAR* Name)
		{
			FString Key = Name ? Name : TEXT("");
			Key.ToLowerInline();
			return Key;
		}

		// False for variables kept after unregistering and for values from configuration whose
		// variable has not registered yet.
		static bool IsLive(IConsoleObject* Object)
		{
			return !Object->TestFlags(ECVF_Unregistered) && !Object->TestFlags(ECVF_CreatedFromIni);
		}

		// Unlike FindConsoleObject, this also returns hidden entries and takes no lock; callers
		// already hold it.
		IConsoleObject* FindAny(const TCHAR* Name) const
		{
			return FindByKey(KeyOf(Name));
		}

		IConsoleObject* FindByKey(const FString& Key) const
		{
			IConsoleObject* const* Found = Objects.Find(Key);
			return Found ? *Found : nullptr;
		}

		template <class T>
		IConsoleVariable* AddVariable(const TCHAR* Name, const T& DefaultValue, const TCHAR* Help, uint32 Flags, T* Ref)
		{
			// AddObject returns either the new object or an existing one of the same kind, so
			// AsVariable() has a variable to give.
			return AddObject(new TConsoleVariable<T>(Name, DefaultValue, Help, Flags, Ref))->AsVariable();
		}

		IConsoleCommand* AddCommand(const TCHAR* Name, const TCHAR* Help, uint32 Flags, FConsoleCommand::FRunner Runner)
		{
			return AddObject(new FConsoleCommand(Name, Help, Flags, MoveTemp(Runner)))->AsCommand();
		}

		IConsoleObject* AddObject(IConsoleObject* NewObject);

		template <class PredicateType>
		void VisitWhere(const FConsoleObjectVisitor& Visitor, PredicateType Predicate) const
		{
			// Names and pointers are collected first, so changes to the map during the visits
			// cannot disturb the loop. The pointers stay valid because unregistering does not
			// delete.
			TArray<TPair<FString, IConsoleObject*>> Matches;
			{
				FScopeLock ScopeLock(&Lock);
				for (const auto& Pair : Objects)
				{
					if (IsLive(Pair.Value) && Predicate(NameOf(Pair.Value)))
					{
						Matches.Add(TPair<FString, IConsoleObject*>(NameOf(Pair.Value), Pair.Value));
					}
				}
			}
			// The visitor may register or unregister objects, so it runs outside the lock.
			for (const auto& Match : Matches)
			{
				// An object that an earlier visit unregistered is still passed on, since the list
				// was made before.
				Visitor.ExecuteIfBound(*Match.Key, Match.Value);
			}
		}

		void PrintValue(FOutputDevice& Ar, IConsoleVariable* Variable, IConsoleObject* Object) const
		{
			// Shows the registered spelling, not the typed one: entering "R.FOO" may print r.Foo =
			// "1".
			Ar.Logf(TEXT("%s = \"%s\""), *NameOf(Object), *Variable->GetString());
		}

		// Mutable so that const lookups can take it.
		mutable FCriticalSection Lock;
		TMap<FString, IConsoleObject*, FDefaultSetAllocator, FConsoleKeyFuncs> Objects;
		TArray<IConsoleObject*> Graveyard;
	};

	// Takes ownership of NewObject and settles what happens when the name is taken: a free name is
	// simply added, a live holder keeps its place, and a hidden one is replaced after its value
	// has been handed over.
	IConsoleObject* FConsoleManager::AddObject(IConsoleObject* NewObject)
	{
		FScopeLock ScopeLock(&Lock);
		const FString& Name = NameOf(NewObject);
		FString Key = KeyOf(*Name);
		IConsoleObject* Existing = FindByKey(Key);
		if (!Existing)
		{
			Objects.Add(MoveTemp(Key), NewObject);
			return NewObject;
		}
		if (IsLive(Existing))
		{
			// Logged before the delete below, because Name refers to the string inside NewObject.
			UE_LOG(LogConsoleManager, Error, TEXT("Console object '%s' is registered twice; the second registration is not findable."), *Name);
			if (IsSameKind(Existing, NewObject))
			{
				delete NewObject;
				// The second caller shares the first object, so its own default value has no
				// effect.
				return Existing;
			}
			// An object of another kind cannot stand in for the requested one, so the caller gets
			// its own, which works through the pointer but has no entry under the name.
			Graveyard.Add(NewObject);
			return NewObject;
		}
		// A value kept from configuration or from an earlier registration carries over with its setter.
		IConsoleVariable* OldVariable = Existing->AsVariable();
		IConsoleVariable* NewVariable = NewObject->AsVariable();
		if (OldVariable && NewVariable)
		{
			const uint32 OldSetBy = (uint32)OldVariable->GetFlags() & ECVF_SetByMask;
			// A value set by the constructor is only the old default, and the new registration
			// brings its own.
			if (OldSetBy != ECVF_SetByConstructor)
			{
				// Goes through text, because the old entry may have another type: a waiting "5.0"
				// from configuration becomes 5 in an int32 variable. If the text does not parse,
				// the refusal is reported and the new default stays.
				NewVariable->TrySet(*OldVariable->GetString(), (EConsoleVariableFlags)OldSetBy);
			}
		}
		// Key is still intact here, as it is moved from only in the branch for a free name.
		Objects[Key] = NewObject;
		Graveyard.Add(Existing);
		return NewObject;
	}

	// The result tells whether the input named a known object, not whether the action succeeded: a
	// refused set still returns true. Only blank input and unknown names return false.
	bool FConsoleManager::ProcessUserConsoleInput(const TCHAR* Input, FOutputDevice& Ar, UWorld* InWorld)
	{
		const FString Line = Trimmed(Input);
		if (Line.IsEmpty())
		{
			return false;
		}
		// Splits at the first whitespace: "r.Foo 1 2" gives the name "r.Foo" and the rest "1 2".
		int32 NameEnd = 0;
		while (NameEnd < Line.Len() && !FChar::IsWhitespace(Line[NameEnd]))
		{
			++NameEnd;
		}
		const FString Name = Line.Left(NameEnd);
		const FString Rest = Line.Mid(NameEnd).TrimStartAndEnd();
		IConsoleObject* Object = FindConsoleObject(*Name);
		if (!Object)
		{
			Ar.Logf(TEXT("Unknown command '%s'"), *Name);
			return false;
		}
		if (IConsoleCommand* Command = Object->AsCommand())
		{
			TArray<FString> Args;
			const TCHAR* Cursor = *Rest;
			FString Arg;
			// Token moves Cursor past each argument it reads and returns false at the end of the
			// text.
			while (FParse::Token(Cursor, Arg, false))
			{
				Args.Add(Arg);
			}
			Command->Execute(Args, InWorld, Ar);
			return true;
		}
		IConsoleVariable* Variable = Object->AsVariable();
		// A name alone asks for the current value.
		if (Rest.IsEmpty())
		{
			PrintValue(Ar, Variable, Object);
			return true;
		}
		// Handled for variables only; a command has returned above and receives "?" as an ordinary
		// argument.
		if (Rest == TEXT("?"))
		{
			Ar.Logf(TEXT("HELP for '%s':"), *NameOf(Object));
			Ar.Log(Variable->GetHelp());
			return true;
		}
		// Strips one pair of enclosing quotes, so "" sets an empty string. The length test keeps a
		// single quote character from serving as both the opening and the closing one.
		const FString Value = Rest.Len() >= 2 && Rest.StartsWith(TEXT("\"")) && Rest.EndsWith(TEXT("\"")) ? Rest.Mid(1, Rest.Len() - 2) : Rest;
		// Answered here with a short text for the console; TrySet would refuse the set as well.
		if (Object->TestFlags(ECVF_ReadOnly))
		{
			Ar.Logf(TEXT("%s: cannot set '%s', the variable is read only"), *NameOf(Object), *Value);
			return true;
		}
		FString Message;
		GSetMessageCapture = &Message;
		const bool bSet = Variable->TrySet(*Value, ECVF_SetByConsole);
		// Cleared right after the call, because Message is a local and later sets on this thread
		// must go to the log again.
		GSetMessageCapture = nullptr;
		if (!bSet)
		{
			// The captured reason is preferred; the general text covers a refusal that reported
			// none.
			Ar.Log(Message.IsEmpty() ? FString::Printf(TEXT("%s: cannot set '%s'"), *NameOf(Object), *Value) : Message);
			return true;
		}
		// An adjusted value says so, and what it became, in place of the plain echo.
		if (!Message.IsEmpty())
		{
			Ar.Log(Message);
			return true;
		}
		// Echoes the value as stored, so the user sees how the input was understood: "on" for a
		// boolean prints "true".
		PrintValue(Ar, Variable, Object);
		return true;
	}

	// Applies one configuration entry: to a hidden placeholder if the name is unknown, otherwise
	// to the variable found, which may itself still be hidden.
	void FConsoleManager::SetFromIni(const TCHAR* Name, const TCHAR* Value, uint32 SetBy, bool bAllowCheating)
	{
		FScopeLock ScopeLock(&Lock);
		IConsoleObject* Existing = FindAny(Name);
		if (!Existing)
		{
			// Kept until the variable registers, which then starts from this value.
			TConsoleVariable<FString>* Pending = new TConsoleVariable<FString>(Name, FString(), TEXT(""), ECVF_CreatedFromIni, nullptr);
			// The placeholder is a string variable, so any text fits and the check against the
			// real type waits until registration. The setter is stored along with it and decides
			// which later entries may replace the value.
			Pending->TrySet(Value, (EConsoleVariableFlags)(SetBy & ECVF_SetByMask));
			Objects.Add(KeyOf(Name), Pending);
			return;
		}
		IConsoleVariable* Variable = Existing->AsVariable();
		if (!Variable)
		{
			UE_LOG(LogConsoleManager, Warning, TEXT("Configuration sets '%s', which is a console command, not a variable."), Name);
			return;
		}
		// Cheat variables take configuration values only when the caller allows it.
		if (Existing->TestFlags(ECVF_Cheat) && !bAllowCheating)
		{
			UE_LOG(LogConsoleManager, Warning, TEXT("Configuration may not set the cheat variable '%s'."), Name);
			return;
		}
		// A variable that was set with a higher priority keeps its value, as with any other set.
		Variable->TrySet(Value, (EConsoleVariableFlags)(SetBy & ECVF_SetByMask));
	}
}

IConsoleManager& IConsoleManager::Get()
{
	// Built on first use, so global console objects can register during static initialization in
	// any order. It is complete before the first such global is, and is therefore destroyed after
	// it, which lets their destructors still unregister.
	static FConsoleManager Instance;
	return Instance;
}

// Numbers are set through their text form, so they pass the same checks, and a variable of another
// type converts them as it would typed input.
void IConsoleVariable::Set(int32 InValue, EConsoleVariableFlags SetBy)
{
	Set(*FString::Printf(TEXT("%d"), InValue), SetBy);
}

void IConsoleVariable::Set(float InValue, EConsoleVariableFlags SetBy)
{
	// Nine significant digits are enough to get the same float back: 0.1f is written as
	// 0.100000001 and parses to 0.1f again.
	Set(*FString::Printf(TEXT("%.9g"), InValue), SetBy);
}

FAutoConsoleObject::~FAutoConsoleObject()
{
	// For a bound variable this also copies the value out and drops the reference, before the
	// native storage can go away.
	IConsoleManager::Get().UnregisterConsoleObject(Target);
}

// Registration happens in the constructor, so defining a global of this type is enough to make the
// variable available.
FAutoConsoleVariable::FAutoConsoleVariable(const TCHAR* Name, bool DefaultValue, const TCHAR* Help, uint32 Flags)
	: FAutoConsoleObject(IConsoleManager::Get().RegisterConsoleVariable(Name, DefaultValue, Help, Flags)) {}
FAutoConsoleVariable::FAutoConsoleVariable(const TCHAR* Name, int32 DefaultValue, const TCHAR* Help, uint32 Flags)
	: FAutoConsoleObject(IConsoleManager::Get().RegisterConsoleVariable(Name, DefaultValue, Help, Flags)) {}
FAutoConsoleVariable::FAutoConsoleVariable(const TCHAR* Name, float DefaultValue, const TCHAR* Help, uint32 Flags)
	: FAutoConsoleObject(IConsoleManager::Get().RegisterConsoleVariable(Name, DefaultValue, Help, Flags)) {}
FAutoConsoleVariable::FAutoConsoleVariable(const TCHAR* Name, const TCHAR* DefaultValue, const TCHAR* Help, uint32 Flags)
	: FAutoConsoleObject(IConsoleManager::Get().RegisterConsoleVariable(Name, DefaultValue, Help, Flags)) {}
// The callback is added after registration. A configuration value that was waiting for this name
// is applied before that and does not trigger it.
FAutoConsoleVariable::FAutoConsoleVariable(const TCHAR* Name, int32 DefaultValue, const TCHAR* Help, const FConsoleVariableDelegate& Callback, uint32 Flags)
	: FAutoConsoleVariable(Name, DefaultValue, Help, Flags) { AsVariable()->SetOnChangedCallback(Callback); }
FAutoConsoleVariable::FAutoConsoleVariable(const TCHAR* Name, float DefaultValue, const TCHAR* Help, const FConsoleVariableDelegate& Callback, uint32 Flags)
	: FAutoConsoleVariable(Name, DefaultValue, Help, Flags) { AsVariable()->SetOnChangedCallback(Callback); }

// A waiting configuration value is written straight into RefValue during registration, so the
// native variable may change here.
FAutoConsoleVariableRef::FAutoConsoleVariableRef(const TCHAR* Name, bool& RefValue, const TCHAR* Help, uint32 Flags)
	: FAutoConsoleObject(IConsoleManager::Get().RegisterConsoleVariableRef(Name, RefValue, Help, Flags)) {}
FAutoConsoleVariableRef::FAutoConsoleVariableRef(const TCHAR* Name, int32& RefValue, const TCHAR* Help, uint32 Flags)
	: FAutoConsoleObject(IConsoleManager::Get().RegisterConsoleVariableRef(Name, RefValue, Help, Flags)) {}
FAutoConsoleVariableRef::FAutoConsoleVariableRef(const TCHAR* Name, float& RefValue, const TCHAR* Help, uint32 Flags)
	: FAutoConsoleObject(IConsoleManager::Get().RegisterConsoleVariableRef(Name, RefValue, Help, Flags)) {}
FAutoConsoleVariableRef::FAutoConsoleVariableRef(const TCHAR* Name, FString& RefValue, const TCHAR* Help, uint32 Flags)
	: FAutoConsoleObject(IConsoleManager::Get().RegisterConsoleVariableRef(Name, RefValue, Help, Flags)) {}
// As above, the callback hears only of sets made after construction; the first value has to be
// read from RefValue.
FAutoConsoleVariableRef::FAutoConsoleVariableRef(const TCHAR* Name, int32& RefValue, const TCHAR* Help, const FConsoleVariableDelegate& Callback, uint32 Flags)
	: FAutoConsoleVariableRef(Name, RefValue, Help, Flags) { AsVariable()->SetOnChangedCallback(Callback); }
FAutoConsoleVariableRef::FAutoConsoleVariableRef(const TCHAR* Name, float& RefValue, const TCHAR* Help, const FConsoleVariableDelegate& Callback, uint32 Flags)
	: FAutoConsoleVariableRef(Name, RefValue, Help, Flags) { AsVariable()->SetOnChangedCallback(Callback); }
FAutoConsoleVariableRef::FAutoConsoleVariableRef(const TCHAR* Name, bool& RefValue, const TCHAR* Help, const FConsoleVariableDelegate& Callback, uint32 Flags)
	: FAutoConsoleVariableRef(Name, RefValue, Help, Flags) { AsVariable()->SetOnChangedCallback(Callback); }

// The command lasts as long as this object, whose destructor unregisters it.
FAutoConsoleCommand::FAutoConsoleCommand(const TCHAR* Name, const TCHAR* Help, const FConsoleCommandDelegate& Command, uint32 Flags)
	: FAutoConsoleObject(IConsoleManager::Get().RegisterConsoleCommand(Name, Help, Command, Flags)) {}
FAutoConsoleCommand::FAutoConsoleCommand(const TCHAR* Name, const TCHAR* Help, const FConsoleCommandWithArgsDelegate& Command, uint32 Flags)
	: FAutoConsoleObject(IConsoleManager::Get().RegisterConsoleCommand(Name, Help, Command, Flags)) {}
FAutoConsoleCommand::FAutoConsoleCommand(const TCHAR* Name, const TCHAR* Help, const FConsoleCommandWithWorldArgsAndOutputDeviceDelegate& Command, uint32 Flags)
	: FAutoConsoleObject(IConsoleManager::Get().RegisterConsoleCommand(Name, Help, Command, Flags)) {}
// The world given to Execute is passed on as it is, so the handler must expect whatever the
// input's caller supplied.
FAutoConsoleCommandWithWorld::FAutoConsoleCommandWithWorld(const TCHAR* Name, const TCHAR* Help, const FConsoleCommandWithWorldDelegate& Command, uint32 Flags)
	: FAutoConsoleObject(IConsoleManager::Get().RegisterConsoleCommand(Name, Help, Command, Flags)) {}
FAutoConsoleCommandWithWorldAndArgs::FAutoConsoleCommandWithWorldAndArgs(const TCHAR* Name, const TCHAR* Help, const FConsoleCommandWithWorldAndArgsDelegate& Command, uint32 Flags)
	: FAutoConsoleObject(IConsoleManager::Get().RegisterConsoleCommand(Name, Help, Command, Flags)) {}
// The handler writes its answer to the device that the input came with, and not to the log.
FAutoConsoleCommandWithOutputDevice::FAutoConsoleCommandWithOutputDevice(const TCHAR* Name, const TCHAR* Help, const FConsoleCommandWithOutputDeviceDelegate& Command, uint32 Flags)
	: FAutoConsoleObject(IConsoleManager::Get().RegisterConsoleCommand(Name, Help, Command, Flags)) {}
FAutoConsoleCommandWithWorldArgsAndOutputDevice::FAutoConsoleCommandWithWorldArgsAndOutputDevice(const TCHAR* Name, const TCHAR* Help, const FConsoleCommandWithWorldArgsAndOutputDeviceDelegate& Command, uint32 Flags)
	: FAutoConsoleObject(IConsoleManager::Get().RegisterConsoleCommand(Name, Help, Command, Flags)) {}
