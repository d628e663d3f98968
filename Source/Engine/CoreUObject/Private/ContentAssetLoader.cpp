#include "Private/ContentAssetLoader.h"

#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "HAL/FileManager.h"
#include "UObject/Class.h"
#include "UObject/Object.h"
#include "UObject/Package.h"
#include "Private/ReflectionRegistry.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/UnrealType.h"
#include "UObject/ContentFileTranslators.h"
#include "UObject/ContentClassHandlers.h"

DEFINE_LOG_CATEGORY_STATIC(LogContentAsset, Log, All);

namespace
{
	const TCHAR* const GamePrefix = TEXT("/Game/");
	const TCHAR* const ContentAssetExtension = TEXT(".asset");
	// A content class is named after its asset with this suffix, as a generated class is.
	const TCHAR* const ContentClassSuffix = TEXT("_C");
	// Content assets are small hand-written texts; anything larger is not one of ours.
	constexpr int64 MaxContentAssetBytes = 16 * 1024 * 1024;
	// How many content files may be loading one another at once.
	constexpr int32 MaxNestedContentLoads = 16;

	// Keeps the first reason a value's text form gives for refusing it, for the line's message.
	class FImportErrors final : public FOutputDevice
	{
	public:
		virtual void Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category) override
		{
			if (First.IsEmpty() && V != nullptr)
			{
				First = V;
			}
		}

		FString First;
	};

	// The assets whose files are being read, outermost first (game thread only).
	TArray<FString>& GetAssetsLoading()
	{
		static TArray<FString> Loading;
		return Loading;
	}

	struct FAssetLoadingScope
	{
		FAssetLoadingScope(TArray<FString>& InLoading, const FString& Path)
			: Loading(InLoading)
		{
			Loading.Push(Path);
		}
		~FAssetLoadingScope() { Loading.Pop(); }
		TArray<FString>& Loading;
	};

	TMap<FString, UE::CoreUObject::FContentFileTranslator>& GetContentFileTranslators()
	{
		static TMap<FString, UE::CoreUObject::FContentFileTranslator> Translators;
		return Translators;
	}

	bool ReadContentFile(const FString& FileName, int64 Size, FString& OutText)
	{
		if (Size > MaxContentAssetBytes || !FFileHelper::LoadFileToString(OutText, *FileName))
		{
			UE_LOG(LogContentAsset, Error, TEXT("%s could not be read"), *FileName);
			return false;
		}
		return true;
	}

	bool IsContentNameChar(TCHAR C)
	{
		return FChar::IsAlnum(C) || C == TEXT('_') || C == TEXT('-');
	}

	bool IsContentName(const FString& Name)
	{
		if (Name.IsEmpty())
		{
			return false;
		}
		for (const TCHAR C : Name)
		{
			if (!IsContentNameChar(C))
			{
				return false;
			}
		}
		return true;
	}

	// One line of a content file after trimming, with its 1-based line number.
	struct FContentLine
	{
		FString Text;
		int32 Number = 0;
	};

	// The lines that say something (not blank, not a comment), trimmed, numbered as the file's
	// lines are: a line ends at "\r\n", "\r" or "\n". Each kept line is copied once.
	void SplitContentLines(const FString& Text, TArray<FContentLine>& OutLines)
	{
		const std::string_view View = Text.ToView();
		int32 Number = 0;
		SIZE_T Start = 0;
		while (!View.empty())
		{
			SIZE_T End = Start;
			while (End < View.size() && View[End] != TEXT('\r') && View[End] != TEXT('\n'))
			{
				++End;
			}
			++Number;
			SIZE_T First = Start;
			SIZE_T Last = End;
			while (First < Last && FChar::IsWhitespace(View[First]))
			{
				++First;
			}
			while (Last > First && FChar::IsWhitespace(View[Last - 1]))
			{
				--Last;
			}
			if (First < Last && View[First] != TEXT(';') && View[First] != TEXT('#'))
			{
				OutLines.Add({FString(int32(Last - First), View.data() + First), Number});
			}
			if (End == View.size())
			{
				break;
			}
			Start = End + (View[End] == TEXT('\r') && End + 1 < View.size() && View[End + 1] == TEXT('\n') ? 2 : 1);
		}
	}

	class FContentAssetParser
	{
	public:
		FContentAssetParser(const UClass* InRequiredClass, const FString& InSourceName, const FString& InPackageName, const FString& InObjectName)
			: RequiredClass(InRequiredClass)
			, SourceName(InSourceName)
			, PackageName(InPackageName)
			, ObjectName(InObjectName)
		{
		}

		UObject* Parse(const FString& Text)
		{
			TArray<FContentLine> Lines;
			SplitContentLines(Text, Lines);
			int32 Cursor = 0;
			UObject* Root = Lines.Num() > 0 && Lines[0].Text.StartsWith(TEXT("Begin Class")) ? ParseClass(Lines, Cursor) : ParseObject(Lines, Cursor, nullptr);
			if (Root && Cursor < Lines.Num())
			{
				Fail(Lines[Cursor].Number, TEXT("text after the outermost object"));
				Root = nullptr;
			}
			if (!Root)
			{
				DiscardCreated();
			}
			return Root;
		}

		const TArray<UObject*>& GetCreated() const { return Created; }
		// The parts a class default's constructor made that the file gave values.
		const TArray<UObject*>& GetOverriddenParts() const { return OverriddenParts; }
		// The root is a content class, registered under its name already.
		bool IsClass() const { return ContentClass != nullptr; }

	private:
		const UClass* RequiredClass;
		FString SourceName;
		FString PackageName;
		FString ObjectName;
		TArray<UObject*> Created;
		TArray<UObject*> OverriddenParts;
		UClass* ContentClass = nullptr;
		UE::CoreUObject::IContentClassHandler* Handler = nullptr;
		// The line of each block's object, for the messages of the class handler.
		TMap<const UObject*, int32> ObjectLines;
		int32 ClassLine = 0;

		void Fail(int32 LineNumber, const FString& Message) const
		{
			UE_LOG(LogContentAsset, Error, TEXT("%s:%d: %s"), *SourceName, LineNumber, *Message);
		}

		void DiscardCreated()
		{
			for (UObject* Object : Created)
			{
				Object->RemoveFromRoot();
				Object->MarkAsGarbage();
			}
			Created.Empty();
			ContentClass = nullptr;
		}

		// "Begin Class Parent=/Script/Module.Class": a subclass named after the asset whose
		// default's values and added subobjects the block's lines give, up to "End Class".
		UObject* ParseClass(const TArray<FContentLine>& Lines, int32& Cursor)
		{
			const FContentLine& Begin = Lines[Cursor];
			TArray<FString> Words;
			Begin.Text.ParseIntoArrayWS(Words);
			const FString ParentPath = Words.Num() == 3 && Words[2].StartsWith(TEXT("Parent=")) ? Words[2].Mid(7) : FString();
			UClass* Parent = ParentPath.StartsWith(TEXT("/Script/")) ? Cast<UClass>(StaticFindObject(UClass::StaticClass(), nullptr, *ParentPath)) : nullptr;
			if (Parent == nullptr)
			{
				Fail(Begin.Number, TEXT("expected \"Begin Class Parent=/Script/Module.Class\" naming a class"));
				return nullptr;
			}
			if (!UClass::StaticClass()->IsChildOf(RequiredClass) || !ObjectName.EndsWith(ContentClassSuffix, ESearchCase::CaseSensitive))
			{
				Fail(Begin.Number, FString::Printf(TEXT("a class is loaded as a class, by \"%s.<Name>%s\""), *PackageName, ContentClassSuffix));
				return nullptr;
			}
			// Built in the transient package and moved to its path only once it is whole.
			UPackage* Transient = GetTransientPackage();
			ContentClass = UE::CoreUObject::Private::CreateContentClass(Parent, Transient, MakeUniqueObjectName(Transient, UClass::StaticClass(), FName(*ObjectName)));
			if (ContentClass == nullptr)
			{
				Fail(Begin.Number, FString::Printf(TEXT("the class %s could not be made"), *ObjectName));
				return nullptr;
			}
			UObject* Default = ContentClass->GetDefaultObject();
			Default->AddToRoot();
			Created.Add(ContentClass);
			Created.Add(Default);
			Handler = UE::CoreUObject::FindContentClassHandler(Parent);
			ClassLine = Begin.Number;
			++Cursor;
			while (Cursor < Lines.Num())
			{
				const FContentLine& Line = Lines[Cursor];
				if (Line.Text == TEXT("End Class"))
				{
					++Cursor;
					return FinishClass() ? ContentClass : nullptr;
				}
				if (Line.Text.StartsWith(TEXT("Begin ")))
				{
					UObject* Sub = ParseObject(Lines, Cursor, Default);
					if (Sub == nullptr)
					{
						return nullptr;
					}
					// The class default's subobjects are templates for every object of the class.
					Sub->SetFlags(RF_ArchetypeObject);
					Sub->AddToRoot();
					continue;
				}
				if (!ParseProperty(Line, Default))
				{
					return nullptr;
				}
				++Cursor;
			}
			Fail(Lines.Last().Number, TEXT("missing \"End Class\""));
			return nullptr;
		}

		bool FinishClass()
		{
			FString Error;
			const UObject* Culprit = nullptr;
			if (Handler != nullptr && !Handler->OnClassParsed(ContentClass, Error, Culprit))
			{
				const int32* Line = Culprit != nullptr ? ObjectLines.Find(Culprit) : nullptr;
				Fail(Line != nullptr ? *Line : ClassLine, Error);
				return false;
			}
			return true;
		}

		// "Begin Object Class=... [Name=...]" into its class and name.
		bool ParseBegin(const FContentLine& Line, bool bIsRoot, UClass*& OutClass, FString& OutName) const
		{
			TArray<FString> Words;
			Line.Text.ParseIntoArrayWS(Words);
			if (Words.Num() < 3 || Words[0] != TEXT("Begin") || Words[1] != TEXT("Object"))
			{
				Fail(Line.Number, TEXT("expected \"Begin Object Class=...\""));
				return false;
			}
			FString ClassPath;
			for (int32 Index = 2; Index < Words.Num(); ++Index)
			{
				if (Words[Index].StartsWith(TEXT("Class=")))
				{
					ClassPath = Words[Index].Mid(6);
				}
				else if (Words[Index].StartsWith(TEXT("Name=")))
				{
					OutName = Words[Index].Mid(5);
				}
				else
				{
					Fail(Line.Number, FString::Printf(TEXT("unknown word \"%s\""), *Words[Index]));
					return false;
				}
			}
			OutClass = FindBlockClass(ClassPath);
			if (!OutClass || OutClass->HasAnyClassFlags(CLASS_Abstract))
			{
				Fail(Line.Number, FString::Printf(TEXT("\"%s\" is not a class that can be made"), *ClassPath));
				return false;
			}
			if (bIsRoot && !OutClass->IsChildOf(RequiredClass))
			{
				Fail(Line.Number, FString::Printf(TEXT("%s is not a %s"), *OutClass->GetName(), *RequiredClass->GetName()));
				return false;
			}
			if (!bIsRoot && !IsContentName(OutName))
			{
				Fail(Line.Number, TEXT("a subobject needs a Name= of letters, digits, '_' or '-'"));
				return false;
			}
			return true;
		}

		// A native class by "/Script/Module.Class", or a content class of another file by
		// "/Game/Dir/Name.Name_C", loaded now (a widget made of other content widgets).
		static UClass* FindBlockClass(const FString& ClassPath)
		{
			if (ClassPath.StartsWith(TEXT("/Script/")))
			{
				return Cast<UClass>(StaticFindObject(UClass::StaticClass(), nullptr, *ClassPath));
			}
			if (ClassPath.StartsWith(GamePrefix, ESearchCase::CaseSensitive) && ClassPath.EndsWith(ContentClassSuffix, ESearchCase::CaseSensitive))
			{
				return Cast<UClass>(StaticLoadObject(UClass::StaticClass(), nullptr, *ClassPath));
			}
			return nullptr;
		}

		UObject* ParseObject(const TArray<FContentLine>& Lines, int32& Cursor, UObject* Outer)
		{
			if (Cursor >= Lines.Num())
			{
				Fail(Lines.Num() ? Lines.Last().Number : 0, TEXT("no object in the file"));
				return nullptr;
			}
			UClass* Class = nullptr;
			FString Name;
			if (!ParseBegin(Lines[Cursor], Outer == nullptr, Class, Name))
			{
				return nullptr;
			}
			UObject* Object = nullptr;
			UObject* Existing = Outer != nullptr ? StaticFindObjectFast(nullptr, Outer, FName(*Name)) : nullptr;
			if (Outer == nullptr)
			{
				// Built in the transient package and moved to its path only once it is whole.
				Object = NewObject<UObject>(GetTransientPackage(), Class, MakeUniqueObjectName(GetTransientPackage(), Class));
			}
			else if (Existing != nullptr && Outer->HasAnyFlags(RF_ClassDefaultObject) && Existing->IsA(Class))
			{
				// A part the class's constructor made: content sets some of its values.
				return ParsePartOverride(Lines, Cursor, Existing);
			}
			else if (Existing != nullptr)
			{
				Fail(Lines[Cursor].Number, FString::Printf(TEXT("a second subobject named %s"), *Name));
				return nullptr;
			}
			else
			{
				Object = NewObject<UObject>(Outer, Class, FName(*Name));
			}
			if (!Object)
			{
				Fail(Lines[Cursor].Number, TEXT("the object could not be created"));
				return nullptr;
			}
			Created.Add(Object);
			ObjectLines.Add(Object, Lines[Cursor].Number);
			if (Handler != nullptr && Outer != nullptr)
			{
				FString Error;
				if (!Handler->OnNestedObject(Outer, Object, Error))
				{
					Fail(Lines[Cursor].Number, Error);
					return nullptr;
				}
			}
			++Cursor;
			while (Cursor < Lines.Num())
			{
				const FContentLine& Line = Lines[Cursor];
				if (Line.Text == TEXT("End Object"))
				{
					++Cursor;
					return Object;
				}
				if (Line.Text.StartsWith(TEXT("Begin ")))
				{
					if (!ParseObject(Lines, Cursor, Object))
					{
						return nullptr;
					}
					continue;
				}
				if (!ParseProperty(Line, Object))
				{
					return nullptr;
				}
				++Cursor;
			}
			Fail(Lines.Last().Number, TEXT("missing \"End Object\""));
			return nullptr;
		}

		UObject* ParsePartOverride(const TArray<FContentLine>& Lines, int32& Cursor, UObject* Part)
		{
			for (++Cursor; Cursor < Lines.Num(); ++Cursor)
			{
				const FContentLine& Line = Lines[Cursor];
				if (Line.Text == TEXT("End Object"))
				{
					++Cursor;
					return Part;
				}
				FProperty* Property = nullptr;
				if (Line.Text.StartsWith(TEXT("Begin ")))
				{
					Fail(Line.Number, TEXT("a part the constructor made takes values only, no subobjects"));
					return nullptr;
				}
				if (!ParseProperty(Line, Part, &Property))
				{
					return nullptr;
				}
				UE::CoreUObject::Private::AddContentPartOverride(Part, Property);
				OverriddenParts.AddUnique(Part);
			}
			Fail(Lines.Last().Number, TEXT("missing \"End Object\""));
			return nullptr;
		}

		// Whether the object, or an object it lies in, was made by this load.
		bool IsMadeByThisLoad(const UObject* Object) const
		{
			for (const UObject* Current = Object; Current != nullptr; Current = Current->GetOuter())
			{
				if (Created.Contains(const_cast<UObject*>(Current)))
				{
					return Current != ContentClass;
				}
			}
			return false;
		}

		bool ParseProperty(const FContentLine& Line, UObject* Object, FProperty** OutProperty = nullptr) const
		{
			int32 Equals = INDEX_NONE;
			if (!Line.Text.FindChar(TEXT('='), Equals) || Equals == 0)
			{
				Fail(Line.Number, TEXT("expected Property=Value"));
				return false;
			}
			FString Key = Line.Text.Left(Equals).TrimEnd();
			const FString Value = Line.Text.Mid(Equals + 1).TrimStart();
			int32 Dot = INDEX_NONE;
			if (Key.FindChar(TEXT('.'), Dot))
			{
				// "Part.Property=": a value on an object this one refers to, which this load made
				// (a slot a handler attached, a block's subobject); nothing outside the file.
				const FString Head = Key.Left(Dot);
				const FObjectProperty* Reference = CastField<FObjectProperty>(Object->GetClass()->FindPropertyByName(FName(*Head)));
				UObject* Target = Reference != nullptr ? Reference->GetObjectPropertyValue_InContainer(Object) : nullptr;
				if (Target == nullptr || !IsMadeByThisLoad(Target))
				{
					Fail(Line.Number, FString::Printf(TEXT("%s has no %s to set %s on"), *Object->GetClass()->GetName(), *Head, *Key.Mid(Dot + 1)));
					return false;
				}
				const FContentLine Rest{Key.Mid(Dot + 1) + TEXT("=") + Value, Line.Number};
				return ParseProperty(Rest, Target, OutProperty);
			}
			FProperty* Property = Object->GetClass()->FindPropertyByName(FName(*Key));
			if (!Property)
			{
				Fail(Line.Number, FString::Printf(TEXT("%s has no property %s"), *Object->GetClass()->GetName(), *Key));
				return false;
			}
			if (OutProperty != nullptr)
			{
				*OutProperty = Property;
			}
			// Delimited: a quoted string is read up to its closing quote, so text after it is an error.
			FImportErrors Errors;
			const TCHAR* After = Property->ImportText_InContainer(*Value, Object, Object, PPF_Delimited, &Errors);
			while (After && (*After == TEXT(' ') || *After == TEXT('\t')))
			{
				++After;
			}
			if (!After || *After != TEXT('\0'))
			{
				const FString Reason = Errors.First.IsEmpty() ? FString() : TEXT(": ") + Errors.First;
				Fail(Line.Number, FString::Printf(TEXT("the value of %s does not parse%s"), *Key, *Reason));
				return false;
			}
			FString Refusal;
			UE::CoreUObject::IContentClassHandler* Checker = UE::CoreUObject::FindContentClassHandler(Object->GetClass());
			if (Checker != nullptr && !Checker->OnPropertyRead(Object, Refusal))
			{
				Fail(Line.Number, Refusal);
				return false;
			}
			return true;
		}
	};
}

namespace
{
	// Collects the objects a tagged save of an object names.
	class FContentReferenceArchive : public FArchive
	{
	public:
		FContentReferenceArchive()
		{
			SetIsSaving(true);
			SetIsObjectReferenceCollector(true);
		}

		virtual FArchive& operator<<(UObject*& Value) override
		{
			if (Value != nullptr)
			{
				Found.AddUnique(Value);
			}
			return *this;
		}

		TArray<UObject*> Found;
	};

	TMap<FName, TArray<FName>>& GetContentPackageDependencies()
	{
		static TMap<FName, TArray<FName>> Dependencies;
		return Dependencies;
	}

	// What the package's loaded objects refer to outside it: the packages it depends on.
	void RecordContentPackageDependencies(const FString& PackageName, const TArray<UObject*>& Objects)
	{
		const FName Package(*PackageName);
		TArray<FName>& Dependencies = GetContentPackageDependencies().FindOrAdd(Package);
		Dependencies.Reset();
		for (UObject* Object : Objects)
		{
			FContentReferenceArchive Archive;
			Object->Serialize(Archive);
			for (const UObject* Referenced : Archive.Found)
			{
				const UPackage* Other = Referenced->GetOutermost();
				if (Other != nullptr && Other->GetFName() != Package && Other != GetTransientPackage())
				{
					Dependencies.AddUnique(Other->GetFName());
				}
			}
		}
	}
}

namespace UE::CoreUObject::Private
{
	bool ContentAssetFileName(const FString& ObjectPath, FString& OutPackageName, FString& OutObjectName, FString& OutFileName)
	{
		if (!ObjectPath.StartsWith(GamePrefix, ESearchCase::CaseSensitive))
		{
			return false;
		}
		FString PackageName = ObjectPath;
		FString ObjectName;
		int32 Dot = INDEX_NONE;
		if (ObjectPath.FindLastChar(TEXT('.'), Dot))
		{
			PackageName = ObjectPath.Left(Dot);
			ObjectName = ObjectPath.Mid(Dot + 1);
		}
		TArray<FString> Segments;
		PackageName.Mid(FCString::Strlen(GamePrefix)).ParseIntoArray(Segments, TEXT("/"), false);
		if (Segments.Num() == 0)
		{
			return false;
		}
		for (const FString& Segment : Segments)
		{
			// Letters, digits, '_' and '-' only: no "..", no drive, no second separator.
			if (!IsContentName(Segment))
			{
				return false;
			}
		}
		if (ObjectName.IsEmpty())
		{
			ObjectName = Segments.Last();
		}
		// One file holds one asset, named after its package (a class with the class suffix).
		if (ObjectName != Segments.Last() && ObjectName != Segments.Last() + ContentClassSuffix)
		{
			return false;
		}
		OutPackageName = PackageName;
		OutObjectName = ObjectName;
		OutFileName = FPaths::ProjectContentDir() + FString::Join(Segments, TEXT("/")) + ContentAssetExtension;
		return true;
	}

	UObject* LoadContentAssetFromText(const UClass* Class, const FString& PackageName, const FString& ObjectName, const FString& Text, const FString& SourceName)
	{
		if (!Class)
		{
			return nullptr;
		}
		FContentAssetParser Parser(Class, SourceName, PackageName, ObjectName);
		UObject* Root = Parser.Parse(Text);
		if (!Root)
		{
			return nullptr;
		}
		if (Parser.IsClass())
		{
			const TArray<UObject*>& Created = Parser.GetCreated();
			UPackage* Package = CreatePackage(*PackageName);
			const FName DefaultName(*(FString(TEXT("Default__")) + ObjectName));
			if (!Package || StaticFindObjectFast(nullptr, Package, FName(*ObjectName)) || StaticFindObjectFast(nullptr, Package, DefaultName)
				|| !Root->Rename(*ObjectName, Package) || !Created[1]->Rename(*DefaultName.ToString(), Package))
			{
				UE_LOG(LogContentAsset, Error, TEXT("%s: %s.%s could not be registered"), *SourceName, *PackageName, *ObjectName);
				for (UObject* Object : Created)
				{
					Object->RemoveFromRoot();
					Object->MarkAsGarbage();
				}
				return nullptr;
			}
			for (int32 Index = Created.Num() - 1; Index >= 2; --Index)
			{
				Created[Index]->PostLoad();
			}
			// The class default and its parts refer to what the class's objects will.
			RecordContentPackageDependencies(PackageName, TArray<UObject*>(Created.GetData() + 1, Created.Num() - 1));
			// A constructor's part that took the file's values is loaded too (a spline's points
			// measured), as the class default's own parts are when a class loads.
			for (UObject* Part : Parser.GetOverriddenParts())
			{
				Part->PostLoad();
			}
			return Root;
		}
		UPackage* Package = CreatePackage(*PackageName);
		if (!Package || StaticFindObjectFast(nullptr, Package, FName(*ObjectName)) || !Root->Rename(*ObjectName, Package))
		{
			UE_LOG(LogContentAsset, Error, TEXT("%s: %s.%s could not be registered"), *SourceName, *PackageName, *ObjectName);
			for (UObject* Object : Parser.GetCreated())
			{
				Object->MarkAsGarbage();
			}
			return nullptr;
		}
		Root->SetFlags(RF_Public | RF_Standalone);
		// Loaded content stays for the process, as cooked assets that something refers to do.
		Root->AddToRoot();
		// Subobjects first: an owner's PostLoad may read what they hold.
		const TArray<UObject*>& Created = Parser.GetCreated();
		for (int32 Index = Created.Num() - 1; Index >= 0; --Index)
		{
			Created[Index]->PostLoad();
		}
		RecordContentPackageDependencies(PackageName, Created);
		return Root;
	}

	const TArray<FName>* FindContentPackageDependencies(FName PackageName)
	{
		return GetContentPackageDependencies().Find(PackageName);
	}

	UObject* LoadContentAsset(const UClass* Class, const FString& ObjectPath)
	{
		FString PackageName;
		FString ObjectName;
		FString FileName;
		if (!ContentAssetFileName(ObjectPath, PackageName, ObjectName, FileName))
		{
			return nullptr;
		}
		// "/Game/Dir/Name" and "/Game/Dir/Name.Name" name one asset, loaded once.
		const FString FullPath = PackageName + TEXT(".") + ObjectName;
		if (UObject* Loaded = StaticFindObject(Class, nullptr, *FullPath))
		{
			return Loaded;
		}
		// A file may load others while it loads (a block of another file's class, a reference):
		// one that comes back to itself, or a chain too deep to be ours, is refused, not followed.
		TArray<FString>& Loading = GetAssetsLoading();
		if (Loading.Contains(FullPath) || Loading.Num() >= MaxNestedContentLoads)
		{
			UE_LOG(LogContentAsset, Error, TEXT("%s: %s"), *FileName, Loading.Contains(FullPath) ? TEXT("the asset refers to itself while it loads") : TEXT("too many assets load one another"));
			return nullptr;
		}
		const FAssetLoadingScope Scope(Loading, FullPath);
		const int64 Size = IFileManager::Get().FileSize(*FileName);
		FString Text;
		if (Size >= 0)
		{
			return ReadContentFile(FileName, Size, Text) ? LoadContentAssetFromText(Class, PackageName, ObjectName, Text, FileName) : nullptr;
		}
		// No asset file: a file of another kind of the same name, through its translator.
		const FString BaseName = FileName.LeftChop(FCString::Strlen(ContentAssetExtension));
		for (const TPair<FString, UE::CoreUObject::FContentFileTranslator>& Pair : GetContentFileTranslators())
		{
			const FString OtherFile = BaseName + Pair.Key;
			const int64 OtherSize = IFileManager::Get().FileSize(*OtherFile);
			if (OtherSize < 0)
			{
				continue;
			}
			FString AssetText;
			FString Error;
			if (!ReadContentFile(OtherFile, OtherSize, Text))
			{
				return nullptr;
			}
			if (!Pair.Value(Text, OtherFile, AssetText, Error))
			{
				UE_LOG(LogContentAsset, Error, TEXT("%s"), *Error);
				return nullptr;
			}
			return LoadContentAssetFromText(Class, PackageName, ObjectName, AssetText, OtherFile);
		}
		return nullptr;
	}
}

namespace UE::CoreUObject
{
	void RegisterContentFileTranslator(const FString& Extension, FContentFileTranslator Translator)
	{
		GetContentFileTranslators().Add(Extension, MoveTemp(Translator));
	}

	void UnregisterContentFileTranslator(const FString& Extension)
	{
		GetContentFileTranslators().Remove(Extension);
	}
}
