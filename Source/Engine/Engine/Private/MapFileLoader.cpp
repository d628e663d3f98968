/*
 * Reads a text map made of [WorldSettings], [Actor Name] and [Box Name] sections and spawns what
 * it lists into a world or a streamed level. FParser works in two passes: Split cuts the text into
 * sections of Key=Value lines, then ResolveAll turns them into checked classes, transforms and
 * property values. The first error ends the parse with its line number before anything is spawned.
 * Place then spawns the actors in file order, which lets a value refer to an actor higher up.
 */
#include "Private/MapFileLoader.h"

#include "Components/ActorComponent.h"
#include "Engine/BlockingVolume.h"
#include "Engine/GameMapsSettings.h"
#include "Engine/Level.h"
#include "UObject/Package.h"
#include "Engine/World.h"
#include "GameFramework/Controller.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/GameStateBase.h"
#include "GameFramework/WorldSettings.h"
#include "Misc/FileHelper.h"
#include "Misc/Optional.h"
#include "Misc/OutputDevice.h"
#include "Misc/Paths.h"
#include "UObject/DefaultConstructedPropertyElement.h"
#include "UObject/NumericProperty.h"
#include "UObject/ScriptStruct.h"
#include "UObject/StructProperty.h"
#include "UObject/Struct.h"
#include "UObject/UnrealType.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

DEFINE_LOG_CATEGORY_STATIC(LogMapFile, Warning, All);

namespace MapFile
{
	// A brush is a 2 m cube: its scale is its half size over 100.
	constexpr float BrushHalfSize = 100.f;

	// A number outside its property's ClampMin/ClampMax (for a struct such as a vector, any of its
	// numeric members outside them): the editor would never have stored it, so a file with it is
	// refused like one that does not parse.
	bool IsOutsideClamp(const FProperty* Property, const void* Value, const FProperty* Bounds, FString& OutReason)
	{
		const FString* Min = Bounds->FindMetaData(TEXT("ClampMin"));
		const FString* Max = Bounds->FindMetaData(TEXT("ClampMax"));
		if (Min == nullptr && Max == nullptr)
		{
			return false;
		}
		if (const FStructProperty* Struct = CastField<FStructProperty>(Property))
		{
			// Each member is held to the limits of the outer property: with ClampMin 0 on a
			// vector, (X=1,Y=2,Z=-1) is refused for its Z.
			for (const FProperty* Member : Struct->Struct->GetProperties())
			{
				if (IsOutsideClamp(Member, Member->ContainerPtrToValuePtr<void>(Value), Bounds, OutReason))
				{
					return true;
				}
			}
			return false;
		}
		const FNumericProperty* Numeric = CastField<FNumericProperty>(Property);
		if (Numeric == nullptr || Numeric->IsEnum())
		{
			return false;
		}
		const double Number = Numeric->IsFloatingPoint() ? Numeric->GetFloatingPointPropertyValue(Value) : (double)Numeric->GetSignedIntPropertyValue(Value);
		// Written as "not at least" rather than "less than" so that a NaN, which fails every
		// comparison, counts as outside.
		const bool bBelow = Min != nullptr && !(Number >= FCString::Atod(**Min));
		const bool bAbove = Max != nullptr && !(Number <= FCString::Atod(**Max));
		if (bBelow || bAbove)
		{
			OutReason = FString::Printf(TEXT("%s is outside %s..%s"), *Numeric->GetNumericPropertyValueToString(Value), Min != nullptr ? **Min : TEXT(""),
				Max != nullptr ? **Max : TEXT(""));
		}
		return bBelow || bAbove;
	}

	// The component a "Component.Name=" line sets: a default subobject, or one a content class
	// gives each of its objects (a placed actor sets its class's components as it sets its own).
	UObject* FindPlacedComponent(const UObject* Owner, FName Name)
	{
		if (UObject* Found = Owner->GetDefaultSubobjectByName(Name))
		{
			return Found;
		}
		UObject* Part = StaticFindObjectFast(nullptr, const_cast<UObject*>(Owner), Name);
		// The search by name finds any kind of object inside the owner, so what is not a component
		// is turned away.
		return Part != nullptr && Part->IsA<UActorComponent>() ? Part : nullptr;
	}

	// Keeps the first complaint of a value's import (a struct member that does not exist).
	class FImportErrors : public FOutputDevice
	{
	public:
		using FOutputDevice::Serialize;
		virtual void Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category) override
		{
			if (First.IsEmpty())
			{
				First = V;
			}
		}
		FString First;
	};

	// One Key=Value line with the blanks round both sides trimmed. Number counts from 1 and is
	// kept so that the second pass can still name the line in an error.
	struct FLine
	{
		FString Key;
		FString Value;
		int32 Number = 0;
	};

	// One section with its lines in file order. Name stays empty for the world settings, and
	// Number is the line of the header, used for errors about something the section lacks.
	struct FSection
	{
		FString Kind;
		FString Name;
		int32 Number = 0;
		TArray<FLine> Lines;
	};

	// A value for the actor or one of its default subobjects, checked against the class default.
	struct FPropertyValue
	{
		// None when the value belongs to the actor itself.
		FName Subobject;
		const FProperty* Property = nullptr;
		// The text is kept, not the parsed value, because it is imported again into the spawned
		// object.
		FString Value;
		// A reference to an actor placed above in the same file, or to one of its components:
		// resolved once that actor is spawned, in the same level.
		FName ReferencedActor;
		// None when the reference is to the actor and not to one of its components.
		FName ReferencedComponent;
	};

	// An actor checked and ready to spawn. Transform is relative to the level, and Values are
	// applied in file order.
	struct FPlacedActor
	{
		FString Name;
		UClass* Class = nullptr;
		FTransform Transform = FTransform::Identity;
		TArray<FPropertyValue> Values;
	};

	struct FContents
	{
		UClass* GameModeClass = nullptr;
		// Optional because any finite height, 0 included, is a real setting; unset leaves the
		// world's own height alone.
		TOptional<float> KillZ;
		TArray<FPlacedActor> Actors;
	};

	// Turns map text into FContents, or stops at the first fault with Error set. Callers must drop
	// the contents after a failure, since the sections resolved before the fault are already in
	// them.
	class FParser
	{
	public:
		bool Parse(const FString& Text, FContents& Out)
		{
			TArray<FSection> Sections;
			FirstLines.Reset();
			return Split(Text, Sections) && ResolveAll(Sections, Out);
		}

		FString Error;

	private:
		// Returns false so that a check can record its reason and leave in one statement.
		bool Fail(int32 Line, const FString& Reason)
		{
			Error = FString::Printf(TEXT("line %d: %s"), Line, *Reason);
			return false;
		}

		static bool IsNameChar(TCHAR C) { return FChar::IsAlnum(C) || C == TEXT('_') || C == TEXT('-'); }

		static bool IsPlainName(const FString& Name)
		{
			if (Name.IsEmpty())
			{
				return false;
			}
			for (const TCHAR C : Name)
			{
				if (!IsNameChar(C))
				{
					return false;
				}
			}
			return true;
		}

		// A room or map of more sections than this is no level a person made (each is a body or
		// an actor the world must place before the first frame).
		static constexpr int32 MaxSections = 4096;

		// First pass: cuts the text into sections without looking up any class or property. Blank
		// lines and lines starting with ';' or '#' are skipped, but they still count towards line
		// numbers.
		bool Split(const FString& Text, TArray<FSection>& Sections)
		{
			int32 NulAt = INDEX_NONE;
			if (Text.FindChar(TCHAR(0), NulAt))
			{
				// Text past a NUL would be lost to the line splitting (a UTF-16 file without its
				// byte order mark reads as one).
				int32 NulLine = 1;
				for (int32 Index = 0; Index < NulAt; ++Index)
				{
					NulLine += Text[Index] == TEXT('\n') ? 1 : 0;
				}
				return Fail(NulLine, TEXT("the line holds a NUL character (is the file UTF-16 without its byte order mark?)"));
			}
			TArray<FString> RawLines;
			// Empty lines are kept, as the line numbers below are taken from the index.
			Text.ParseIntoArrayLines(RawLines, false);
			for (int32 Index = 0; Index < RawLines.Num(); ++Index)
			{
				const FString Line = RawLines[Index].TrimStartAndEnd();
				const int32 Number = Index + 1;
				if (Line.IsEmpty() || Line.StartsWith(TEXT(";")) || Line.StartsWith(TEXT("#")))
				{
					continue;
				}
				if (Line.StartsWith(TEXT("[")))
				{
					if (!Line.EndsWith(TEXT("]")))
					{
						return Fail(Number, TEXT("a section header must end with ']'"));
					}
					// Drops the brackets: "[Actor Door]" is 12 characters long, and the 10 from
					// index 1 on are "Actor Door".
					if (!StartSection(Line.Mid(1, Line.Len() - 2).TrimStartAndEnd(), Number, Sections))
					{
						return false;
					}
					continue;
				}
				int32 Equals = INDEX_NONE;
				// The first '=' splits the line, so a value may hold more of them:
				// "Location=(X=1,Y=2,Z=3)" has the key Location. An '=' at the very start leaves
				// no key and is refused.
				if (!Line.FindChar(TEXT('='), Equals) || Equals == 0)
				{
					return Fail(Number, TEXT("expected Key=Value"));
				}
				if (Sections.Num() == 0)
				{
					return Fail(Number, TEXT("a value outside any section"));
				}
				FSection& Section = Sections.Last();
				FLine Entry{Line.Left(Equals).TrimEnd(), Line.Mid(Equals + 1).TrimStart(), Number};
				// Only the current section is searched, so different actors may set the same key.
				// Letter case is ignored, as it is when the keys are resolved.
				for (const FLine& Existing : Section.Lines)
				{
					if (Existing.Key.Equals(Entry.Key, ESearchCase::IgnoreCase))
					{
						return Fail(Number, FString::Printf(TEXT("%s is given twice (first on line %d)"), *Entry.Key, Existing.Number));
					}
				}
				Section.Lines.Add(MoveTemp(Entry));
			}
			if (Sections.Num() == 0)
			{
				return Fail(1, TEXT("the file holds no section: no [WorldSettings], [Actor Name] or [Box Name]"));
			}
			return true;
		}

		// Checks a header and opens its section; the lines that follow go to the last section
		// added. The kind ends at the first space, and the rest, trimmed, is the name.
		bool StartSection(const FString& Header, int32 Number, TArray<FSection>& Sections)
		{
			FSection Section;
			Section.Number = Number;
			int32 Space = INDEX_NONE;
			if (Header.FindChar(TEXT(' '), Space))
			{
				Section.Kind = Header.Left(Space);
				Section.Name = Header.Mid(Space + 1).TrimStartAndEnd();
			}
			else
			{
				Section.Kind = Header;
			}
			const bool bNamed = Section.Kind == TEXT("Actor") || Section.Kind == TEXT("Box");
			// The world settings must come without a name, and any other kind must be Actor or
			// Box.
			if (Section.Kind == TEXT("WorldSettings") ? !Section.Name.IsEmpty() : !bNamed)
			{
				return Fail(Number, FString::Printf(TEXT("unknown section [%s] (expected [WorldSettings], [Actor Name] or [Box Name])"), *Header));
			}
			if (bNamed && !IsPlainName(Section.Name))
			{
				return Fail(Number, FString::Printf(TEXT("[%s] needs a name of letters, digits, '_' or '-'"), *Section.Kind));
			}
			// "None" consists of plain letters but makes the empty FName, which Place reads as no
			// reference, so an actor of that name could not be referred to.
			if (bNamed && FName(*Section.Name).IsNone())
			{
				return Fail(Number, FString::Printf(TEXT("[%s] cannot be named %s: it is the empty name"), *Header, *Section.Name));
			}
			// Tested before adding, so 4096 sections pass and the next one is refused.
			if (Sections.Num() >= MaxSections)
			{
				return Fail(Number, FString::Printf(TEXT("more than %d sections"), MaxSections));
			}
			// Names are kept as names (letter case ignored), so a long file is not searched anew
			// for each section; the world settings have their own key.
			const FName Key = bNamed ? FName(*Section.Name) : FName(TEXT("[WorldSettings]"));
			// Boxes and actors share one set of names, because both are spawned as actors of the
			// same level. The brackets in the key of the world settings cannot occur in a plain
			// name, so no actor clashes with it.
			if (const int32* Existing = FirstLines.Find(Key))
			{
				return Fail(Number, FString::Printf(TEXT("[%s] is given twice (first on line %d)"), *Header, *Existing));
			}
			FirstLines.Add(Key, Number);
			Sections.Add(MoveTemp(Section));
			return true;
		}

		// The line each section name was first given on.
		TMap<FName, int32> FirstLines;

		// Second pass, in file order. The order matters because a reference is looked up among the
		// actors resolved so far.
		bool ResolveAll(const TArray<FSection>& Sections, FContents& Out)
		{
			for (const FSection& Section : Sections)
			{
				const bool bResolved = Section.Kind == TEXT("WorldSettings") ? ResolveWorldSettings(Section, Out)
					: Section.Kind == TEXT("Box")							 ? ResolveBox(Section, Out)
																			 : ResolveActor(Section, Out);
				if (!bResolved)
				{
					return false;
				}
			}
			return true;
		}

		// Accepts the two keys it knows and refuses any other, so a misspelt key is reported
		// instead of being ignored.
		bool ResolveWorldSettings(const FSection& Section, FContents& Out)
		{
			for (const FLine& Line : Section.Lines)
			{
				if (Line.Key.Equals(TEXT("KillZ"), ESearchCase::IgnoreCase))
				{
					float Value = 0.f;
					// An infinite or NaN height can parse as a number, so it is refused
					// separately.
					if (!LexTryParseString(Value, *Line.Value) || !FMath::IsFinite(Value))
					{
						return Fail(Line.Number, FString::Printf(TEXT("the value of KillZ does not parse: %s"), *Line.Value));
					}
					Out.KillZ = Value;
					continue;
				}
				if (!Line.Key.Equals(TEXT("DefaultGameMode"), ESearchCase::IgnoreCase))
				{
					return Fail(Line.Number, FString::Printf(TEXT("[WorldSettings] has no key %s (DefaultGameMode, KillZ)"), *Line.Key));
				}
				// The base class passed in limits the lookup to game modes; a failed lookup
				// refuses the map.
				Out.GameModeClass = UGameMapsSettings::FindClassByName(Line.Value, AGameModeBase::StaticClass());
				if (Out.GameModeClass == nullptr)
				{
					return Fail(Line.Number, FString::Printf(TEXT("no game mode class %s"), *Line.Value));
				}
			}
			return true;
		}

		template <typename T>
		bool ReadStruct(const FLine& Line, T& Value, const TCHAR* Form)
		{
			FImportErrors Errors;
			const TCHAR* After = TBaseStructure<T>::Get()->ImportText(*Line.Value, &Value, nullptr, PPF_Delimited, &Errors, Line.Key);
			while (After != nullptr && (*After == TEXT(' ') || *After == TEXT('\t')))
			{
				++After;
			}
			// The value must open with a bracket and leave only blanks behind it: "(X=1,Y=2,Z=3) "
			// passes, "(X=1,Y=2,Z=3) 4" does not. A complaint refuses it even when the text was
			// read to its end.
			if (After == nullptr || *After != TEXT('\0') || !Line.Value.StartsWith(TEXT("(")) || !Errors.First.IsEmpty())
			{
				return Fail(Line.Number, FString::Printf(TEXT("%s=%s does not parse (expected %s)"), *Line.Key, *Line.Value, Form));
			}
			return true;
		}

		// Reads a line if its key is one of the placement keys. False means an error was recorded;
		// true with bRead false means the key is something else and the caller must deal with it.
		// A null Scale or Extent switches that key off, so an actor's Extent line goes on to be
		// looked up as a property.
		bool ReadPlacement(const FLine& Line, FVector& Location, FRotator& Rotation, FVector* Scale, FVector* Extent, bool& bRead)
		{
			bRead = true;
			if (Line.Key.Equals(TEXT("Location"), ESearchCase::IgnoreCase))
			{
				return ReadStruct(Line, Location, TEXT("(X=,Y=,Z=)")) && CheckFinite(Line, !Location.ContainsNaN());
			}
			if (Line.Key.Equals(TEXT("Rotation"), ESearchCase::IgnoreCase))
			{
				return ReadStruct(Line, Rotation, TEXT("(Pitch=,Yaw=,Roll=)")) && CheckFinite(Line, !Rotation.ContainsNaN());
			}
			if (Scale != nullptr && Line.Key.Equals(TEXT("Scale"), ESearchCase::IgnoreCase))
			{
				return ReadStruct(Line, *Scale, TEXT("(X=,Y=,Z=)")) && CheckFinite(Line, !Scale->ContainsNaN());
			}
			if (Extent != nullptr && Line.Key.Equals(TEXT("Extent"), ESearchCase::IgnoreCase))
			{
				if (!ReadStruct(Line, *Extent, TEXT("(X=,Y=,Z=)")) || !CheckFinite(Line, !Extent->ContainsNaN()))
				{
					return false;
				}
				// A half size of 0 or less would give the box a flat or mirrored scale.
				return Extent->GetMin() > 0.f || Fail(Line.Number, TEXT("every half size of Extent must be more than 0"));
			}
			bRead = false;
			return true;
		}

		// Callers test the value just after reading it, joined by &&, so a value that did not
		// parse keeps its own error.
		bool CheckFinite(const FLine& Line, bool bFinite)
		{
			return bFinite || Fail(Line.Number, FString::Printf(TEXT("%s is not a finite number"), *Line.Key));
		}

		// Turns a box section into a blocking volume. Its size comes from Extent alone, so Scale
		// is refused as an unknown key.
		bool ResolveBox(const FSection& Section, FContents& Out)
		{
			FVector Location = FVector::ZeroVector;
			FRotator Rotation = FRotator::ZeroRotator;
			FVector Extent = FVector::ZeroVector;
			bool bHasExtent = false;
			for (const FLine& Line : Section.Lines)
			{
				bool bRead = false;
				if (!ReadPlacement(Line, Location, Rotation, nullptr, &Extent, bRead))
				{
					return false;
				}
				if (!bRead)
				{
					return Fail(Line.Number, FString::Printf(TEXT("[Box] has no key %s (Location, Rotation, Extent)"), *Line.Key));
				}
				// Remembered apart from the value, so that a missing Extent gets its own error on
				// the line of the header.
				bHasExtent |= Line.Key.Equals(TEXT("Extent"), ESearchCase::IgnoreCase);
			}
			if (!bHasExtent)
			{
				return Fail(Section.Number, FString::Printf(TEXT("box %s has no Extent="), *Section.Name));
			}
			FPlacedActor& Box = Out.Actors.AddDefaulted_GetRef();
			Box.Name = Section.Name;
			Box.Class = ABlockingVolume::StaticClass();
			// The half sizes become a scale of the brush: an Extent of (200,100,50) gives
			// (2,1,0.5).
			Box.Transform = FTransform(Rotation, Location, Extent / BrushHalfSize);
			return true;
		}

		// Resolves an actor section in two steps: the class first, then each other line as a
		// placement key or, failing that, as a property of the class.
		bool ResolveActor(const FSection& Section, FContents& Out)
		{
			// Looked up ahead of the loop because the other lines are checked against the class,
			// and so Class= may stand anywhere in the section.
			const FLine* ClassLine = Section.Lines.FindByPredicate([](const FLine& Line) { return Line.Key.Equals(TEXT("Class"), ESearchCase::IgnoreCase); });
			if (ClassLine == nullptr)
			{
				return Fail(Section.Number, FString::Printf(TEXT("actor %s has no Class="), *Section.Name));
			}
			FPlacedActor Actor;
			Actor.Name = Section.Name;
			Actor.Class = UGameMapsSettings::FindClassByName(ClassLine->Value, AActor::StaticClass());
			if (Actor.Class == nullptr)
			{
				return Fail(ClassLine->Number, FString::Printf(TEXT("no actor class %s"), *ClassLine->Value));
			}
			if (const TCHAR* Kind = WorldMadeKind(Actor.Class))
			{
				return Fail(ClassLine->Number, FString::Printf(TEXT("actor %s is a %s (%s): the world makes its own, a map places none"), *Section.Name, Kind,
					*Actor.Class->GetName()));
			}
			FVector Location = FVector::ZeroVector;
			FRotator Rotation = FRotator::ZeroRotator;
			FVector Scale = FVector::OneVector;
			for (const FLine& Line : Section.Lines)
			{
				// The class line is known by its address, which works because the loop walks
				// Section.Lines by reference; looping over copies would send it on as a property.
				bool bRead = &Line == ClassLine;
				if (!bRead && !ReadPlacement(Line, Location, Rotation, &Scale, nullptr, bRead))
				{
					return false;
				}
				if (!bRead && !ResolveValue(Actor, Line, Out))
				{
					return false;
				}
			}
			Actor.Transform = FTransform(Rotation, Location, Scale);
			// Added only after its lines are resolved, so an actor cannot refer to itself.
			Out.Actors.Add(MoveTemp(Actor));
			return true;
		}

		// The actors a world makes itself, one of each (or one per player): a placed one would be a second.
		static const TCHAR* WorldMadeKind(const UClass* Class)
		{
			// IsChildOf also holds for the class itself, so both the base classes and everything
			// derived from them are turned away.
			if (Class->IsChildOf(AGameModeBase::StaticClass()))
			{
				return TEXT("game mode");
			}
			if (Class->IsChildOf(AGameStateBase::StaticClass()))
			{
				return TEXT("game state");
			}
			if (Class->IsChildOf(AController::StaticClass()))
			{
				return TEXT("controller");
			}
			if (Class->IsChildOf(AWorldSettings::StaticClass()))
			{
				return TEXT("world settings");
			}
			return nullptr;
		}

		// "PersistentLevel.<Actor>[.<Component>]", as a level writes its references to its own
		// actors: true when Text has that form (the reference itself checked into Value).
		bool ResolveReference(FPropertyValue& Value, const FLine& Line, const FContents& Out, bool& bIsReference)
		{
			static const FString Prefix(TEXT("PersistentLevel."));
			// Decided by the start of the text alone, whatever the property holds. When it does
			// not match, the method returns true with bIsReference false, and the caller reads an
			// ordinary value.
			bIsReference = Line.Value.StartsWith(Prefix, ESearchCase::CaseSensitive);
			if (!bIsReference)
			{
				return true;
			}
			const FObjectPropertyBase* ObjectProperty = CastField<FObjectPropertyBase>(Value.Property);
			if (ObjectProperty == nullptr)
			{
				return Fail(Line.Number, FString::Printf(TEXT("%s holds no object, so it cannot refer to a placed actor"), *Line.Key));
			}
			FString ActorName = Line.Value.Mid(Prefix.Len()).TrimEnd();
			FString ComponentName;
			int32 Dot = INDEX_NONE;
			// Splits at the first dot: "PersistentLevel.Door.Mesh" gives actor Door and component
			// Mesh. A further dot stays in the component name, which then fails as not plain.
			if (ActorName.FindChar(TEXT('.'), Dot))
			{
				ComponentName = ActorName.Mid(Dot + 1);
				ActorName = ActorName.Left(Dot);
			}
			// Out holds just the actors resolved so far, so a reference to one further down is
			// refused; Place depends on this, as it spawns in the same order.
			const FPlacedActor* Referenced = Out.Actors.FindByPredicate([&ActorName](const FPlacedActor& Placed) { return Placed.Name == ActorName; });
			if (!IsPlainName(ActorName) || Referenced == nullptr)
			{
				return Fail(Line.Number, FString::Printf(TEXT("%s names no actor placed above it: %s"), *Line.Key, *Line.Value));
			}
			// No actor has been spawned yet, so the class's default object stands in for it when
			// the component and its type are checked.
			const UObject* Target = Referenced->Class->GetDefaultObject();
			if (!ComponentName.IsEmpty())
			{
				Target = IsPlainName(ComponentName) ? FindPlacedComponent(Target, FName(*ComponentName)) : nullptr;
				if (Target == nullptr)
				{
					return Fail(Line.Number, FString::Printf(TEXT("%s has no component %s"), *ActorName, *ComponentName));
				}
			}
			// A property that names no class takes any object; otherwise the target must be of
			// that class or derived from it.
			if (ObjectProperty->PropertyClass != nullptr && !Target->IsA(ObjectProperty->PropertyClass))
			{
				return Fail(Line.Number, FString::Printf(TEXT("%s is a %s, not the %s that %s holds"), *Line.Value, *Target->GetClass()->GetName(),
					*ObjectProperty->PropertyClass->GetName(), *Line.Key));
			}
			Value.ReferencedActor = FName(*ActorName);
			Value.ReferencedComponent = ComponentName.IsEmpty() ? NAME_None : FName(*ComponentName);
			return true;
		}

		// Checks one property line against the class and adds it to the actor's values. A dot in
		// the key names a component, so "Mesh.Mass" is looked up as property Mass on component
		// Mesh.
		bool ResolveValue(FPlacedActor& Actor, const FLine& Line, const FContents& Out)
		{
			FPropertyValue Value;
			FString PropertyName = Line.Key;
			const UObject* Target = Actor.Class->GetDefaultObject();
			int32 Dot = INDEX_NONE;
			if (Line.Key.FindChar(TEXT('.'), Dot))
			{
				Value.Subobject = FName(*Line.Key.Left(Dot));
				PropertyName = Line.Key.Mid(Dot + 1);
				Target = FindPlacedComponent(Target, Value.Subobject);
				if (Target == nullptr)
				{
					return Fail(Line.Number, FString::Printf(TEXT("%s has no component %s"), *Actor.Class->GetName(), *Value.Subobject.ToString()));
				}
			}
			// The property is looked up on the class of the target, which is the component's class
			// once a component was named.
			Value.Property = IsPlainName(PropertyName) ? Target->GetClass()->FindPropertyByName(FName(*PropertyName)) : nullptr;
			if (Value.Property == nullptr)
			{
				return Fail(Line.Number, FString::Printf(TEXT("%s has no property %s"), *Target->GetClass()->GetName(), *PropertyName));
			}
			bool bIsReference = false;
			if (!ResolveReference(Value, Line, Out, bIsReference))
			{
				return false;
			}
			if (bIsReference)
			{
				// A reference skips the import and range check below; only the names are stored,
				// for SetReference to look up in the level.
				Actor.Values.Add(MoveTemp(Value));
				return true;
			}
			// Read into a scratch value first, so a refused file changes no object.
			FDefaultConstructedPropertyElement Scratch(Value.Property);
			FImportErrors Errors;
			// Both are tested because an import can reach the end of the text and still have
			// complained on the way, for instance about an unknown struct member.
			if (!ImportValue(Value.Property, Line.Value, Scratch.GetObjAddress(), nullptr, &Errors) || !Errors.First.IsEmpty())
			{
				return Fail(Line.Number, FString::Printf(TEXT("the value of %s does not parse: %s%s%s"), *Line.Key, *Line.Value,
					Errors.First.IsEmpty() ? TEXT("") : TEXT(" ("), Errors.First.IsEmpty() ? TEXT("") : *(Errors.First + TEXT(")"))));
			}
			FString Outside;
			// The property serves as its own bounds here; the two part ways only when the check
			// goes down into the members of a struct.
			if (IsOutsideClamp(Value.Property, Scratch.GetObjAddress(), Value.Property, Outside))
			{
				return Fail(Line.Number, FString::Printf(TEXT("the value of %s is out of range: %s"), *Line.Key, *Outside));
			}
			Value.Value = Line.Value;
			Actor.Values.Add(MoveTemp(Value));
			return true;
		}

	public:
		// Delimited, so a quoted string ends at its quote and any text after the value is an error.
		static bool ImportValue(const FProperty* Property, const FString& Text, void* Data, UObject* Owner, FOutputDevice* Errors = nullptr)
		{
			// An empty value has nothing to read and counts as a failure, so "Key=" is refused.
			const TCHAR* After = Text.IsEmpty() ? nullptr : Property->ImportText(*Text, Data, PPF_Delimited, Owner, Errors);
			while (After != nullptr && (*After == TEXT(' ') || *After == TEXT('\t')))
			{
				++After;
			}
			return After != nullptr && *After == TEXT('\0');
		}
	};

	// A reference to an actor of the same level, placed before Actor (so it is there).
	void SetReference(const AActor* Actor, UObject* Target, const FPropertyValue& Value)
	{
		// The level is the outer of its actors, so an actor of the same name in another level is
		// not found.
		UObject* Referenced = StaticFindObjectFast(AActor::StaticClass(), Actor->GetOuter(), Value.ReferencedActor);
		if (Referenced != nullptr && !Value.ReferencedComponent.IsNone())
		{
			Referenced = FindPlacedComponent(Referenced, Value.ReferencedComponent);
		}
		const FObjectPropertyBase* ObjectProperty = CastField<FObjectPropertyBase>(Value.Property);
		// Checked again on the live object, since the parser could only look at the default object
		// of the class. On failure the property keeps what it had.
		if (Referenced == nullptr || (ObjectProperty->PropertyClass != nullptr && !Referenced->IsA(ObjectProperty->PropertyClass)))
		{
			UE_LOG(LogMapFile, Error, TEXT("%s: %s refers to %s, which is not there"), *Actor->GetName(), *Value.Property->GetName(), *Value.Value);
			return;
		}
		ObjectProperty->SetObjectPropertyValue(Value.Property->ContainerPtrToValuePtr<void>(Target), Referenced);
	}

	// Into Level (the persistent one when null) at the level's transform. A streamed level's
	// actors are finished when the level joins the world.
	bool Place(UWorld* World, const FPlacedActor& Placed, ULevel* Level = nullptr, const FTransform& LevelTransform = FTransform::Identity)
	{
		// The actor is spawned with its construction deferred so that the file's values are
		// written before it is finished. The order is spawn, values, PostLoad, and FinishSpawning
		// only for the persistent level.
		FActorSpawnParameters Params;
		Params.Name = FName(*Placed.Name);
		Params.ObjectFlags |= RF_WasLoaded;
		Params.bDeferConstruction = true;
		Params.OverrideLevel = Level;
		// A network client's copy of a replicated actor belongs to the server, which binds it to
		// the one it sends by name.
		Params.bRemoteOwned = World->GetNetMode() == NM_Client && Placed.Class->GetDefaultObject<AActor>()->GetIsReplicated();
		// The actor's own placement applies first and the level's after it: an actor at X=100 in a
		// level moved by X=1000 ends up at X=1100.
		const FTransform Transform = Placed.Transform * LevelTransform;
		AActor* Actor = World->SpawnActor(Placed.Class, &Transform, Params);
		if (Actor == nullptr)
		{
			UE_LOG(LogMapFile, Error, TEXT("Actor %s (%s) could not be spawned"), *Placed.Name, *Placed.Class->GetName());
			return false;
		}
		for (const FPropertyValue& Value : Placed.Values)
		{
			// The component is looked up anew on the spawned actor, because the parser found it on
			// the default object, which must not be written to.
			UObject* Target = Value.Subobject.IsNone() ? Actor : FindPlacedComponent(Actor, Value.Subobject);
			if (Target == nullptr)
			{
				continue;
			}
			// References carry names instead of text to import, so they take their own path.
			if (!Value.ReferencedActor.IsNone())
			{
				SetReference(Actor, Target, Value);
				continue;
			}
			FParser::ImportValue(Value.Property, Value.Value, Value.Property->ContainerPtrToValuePtr<void>(Target), Target);
		}
		// A placed actor is loaded, as a level's actors are: its values are in before it is finished.
		Actor->PostLoad();
		if (Level == nullptr)
		{
			Actor->FinishSpawning(Transform);
		}
		return true;
	}
}

// Gives the parsed contents a name outside the MapFile namespace, so a holder can keep a pointer
// to them from a forward declaration.
struct FMapFileContents : MapFile::FContents
{
};

// Parses without a world, so that the contents can be placed later. Null on a refused text, with
// the reason in OutError; the half-filled contents go with the pointer.
TSharedPtr<const FMapFileContents> FMapFileLoader::ParseMapText(const FString& Text, FString& OutError)
{
	MapFile::FParser Parser;
	TSharedPtr<FMapFileContents> Contents = MakeShared<FMapFileContents>();
	if (!Parser.Parse(Text, *Contents))
	{
		OutError = Parser.Error;
		return nullptr;
	}
	return Contents;
}

// Places the actors of parsed contents into a streamed level. The game mode and kill height are
// not applied, so a streamed map leaves the world's settings as they are. Level must not be null.
bool FMapFileLoader::PlaceInLevel(UWorld* World, ULevel* Level, const FMapFileContents& Contents, const FTransform& LevelTransform, const FString& SourceName)
{
	bool bAllPlaced = true;
	for (const MapFile::FPlacedActor& Actor : Contents.Actors)
	{
		// Place runs whatever came before, so one actor that fails does not keep the others out;
		// it only turns the result false.
		bAllPlaced &= MapFile::Place(World, Actor, Level, LevelTransform);
	}
	UE_LOG(LogMapFile, Log, TEXT("Loaded map file %s into %s"), *SourceName, *Level->GetOutermost()->GetName());
	return bAllPlaced;
}

// Builds the path from a bare map name: "Hall" gives "Maps/Hall.ini" under the content directory.
FString FMapFileLoader::GetMapFilename(const FString& MapName)
{
	return FPaths::Combine(FPaths::ProjectContentDir(), TEXT("Maps"), MapName + TEXT(".ini"));
}

// Tells whether a map would load, without a world. The checks go from the name over the file's
// kind to its content, so the reason given is the first obstacle met.
bool FMapFileLoader::CheckMapFile(const FString& MapName, FString& OutReason)
{
	if (MapName.IsEmpty())
	{
		OutReason = TEXT("no map name");
		return false;
	}
	const FString Filename = GetMapFilename(MapName);
	struct stat Info;
	if (stat(TCHAR_TO_UTF8(*Filename), &Info) != 0)
	{
		OutReason = errno == ENOENT ? FString(TEXT("no such file")) : FString(UTF8_TO_TCHAR(std::strerror(errno)));
		return false;
	}
	if (S_ISDIR(Info.st_mode))
	{
		OutReason = TEXT("it is a directory");
		return false;
	}
	if (!S_ISREG(Info.st_mode))
	{
		// A pipe or a device would block the read below or never end.
		OutReason = TEXT("it is not a regular file");
		return false;
	}
	// O_NONBLOCK keeps the open from waiting should the path have become a pipe since stat looked
	// at it; O_CLOEXEC keeps the descriptor out of programs started meanwhile.
	const int File = open(TCHAR_TO_UTF8(*Filename), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
	if (File < 0)
	{
		OutReason = FString::Printf(TEXT("cannot be read: %s"), UTF8_TO_TCHAR(std::strerror(errno)));
		return false;
	}
	char Byte = 0;
	// One byte is enough to tell the cases apart: below 0 the file cannot be read, 0 means it is
	// empty, 1 means there is content to parse.
	const ssize_t Read = read(File, &Byte, 1);
	// Saved before close, which may set errno itself and hide why the read failed.
	const int ReadErrno = errno;
	close(File);
	if (Read < 0)
	{
		OutReason = FString::Printf(TEXT("cannot be read: %s"), UTF8_TO_TCHAR(std::strerror(ReadErrno)));
		return false;
	}
	if (Read == 0)
	{
		OutReason = TEXT("the file is empty");
		return false;
	}
	FString Contents;
	if (!FFileHelper::LoadFileToString(Contents, *Filename))
	{
		OutReason = TEXT("cannot be read");
		return false;
	}
	return CheckMapText(Contents, OutReason);
}

// Runs the same parser as a load and throws the result away, so a text that passes has had its
// classes, properties and values checked too.
bool FMapFileLoader::CheckMapText(const FString& Text, FString& OutReason)
{
	MapFile::FParser Parser;
	MapFile::FContents Contents;
	if (!Parser.Parse(Text, Contents))
	{
		OutReason = Parser.Error;
		return false;
	}
	return true;
}

// False without a reason when the file cannot be read; CheckMapFile is the one that explains why.
bool FMapFileLoader::LoadIntoWorld(UWorld* World, const FString& MapName)
{
	FString Contents;
	if (World == nullptr || MapName.IsEmpty() || !FFileHelper::LoadFileToString(Contents, *GetMapFilename(MapName)))
	{
		return false;
	}
	return LoadTextIntoWorld(World, Contents, GetMapFilename(MapName));
}

bool FMapFileLoader::LoadTextIntoWorld(UWorld* World, const FString& Text, const FString& SourceName)
{
	MapFile::FParser Parser;
	MapFile::FContents Contents;
	// The whole text is parsed before the world is touched, so a fault on the last line still
	// leaves the world unchanged.
	if (World == nullptr || !Parser.Parse(Text, Contents))
	{
		UE_LOG(LogMapFile, Error, TEXT("Refused map file %s, %s; nothing of it is placed"), *SourceName, *Parser.Error);
		return false;
	}
	// The settings are asked for only when the map has something to put in them, so a map of
	// actors alone loads into a world without settings.
	if (Contents.GameModeClass != nullptr || Contents.KillZ.IsSet())
	{
		AWorldSettings* Settings = World->GetWorldSettings(false, false);
		if (Settings == nullptr)
		{
			UE_LOG(LogMapFile, Error, TEXT("Map file %s: the world has no settings for its game mode or kill height"), *SourceName);
			return false;
		}
		if (Contents.GameModeClass != nullptr)
		{
			Settings->DefaultGameMode = Contents.GameModeClass;
		}
		// Falls back to the present height when the file gives none, which makes the assignment
		// harmless for a map that sets only the game mode.
		Settings->KillZ = Contents.KillZ.Get(Settings->KillZ);
	}
	bool bAllPlaced = true;
	for (const MapFile::FPlacedActor& Actor : Contents.Actors)
	{
		// Without a level the actors go into the persistent one, each finished before the next is
		// spawned.
		bAllPlaced &= MapFile::Place(World, Actor);
	}
	UE_LOG(LogMapFile, Log, TEXT("Loaded map file %s"), *SourceName);
	// False also when some actors were placed and others failed; those that were placed stay in
	// the world.
	return bAllPlaced;
}
