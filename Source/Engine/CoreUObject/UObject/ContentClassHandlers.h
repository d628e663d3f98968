#pragma once

#include "CoreMinimal.h"
#include "Templates/Function.h"

class UClass;
class UObject;

/*
 * What a module adds to the loading of content classes over its native classes (the user
 * widget's tree of nested blocks, for one). A handler registered for a native class is asked,
 * while a content class over that class (or a subclass) loads:
 * - after each nested block's object is made inside another (the class default or a block
 *   below it), before the block's own lines are read: it may attach the object to its outer;
 * - once the class is read whole, before it is registered: it may check and rearrange what the
 *   blocks made.
 * Either may refuse the file with a reason; the loader then logs "file:line: reason" (the line of
 * the object the handler names, else of the class) and the class does not load.
 *
 * A handler is also asked after every line that sets a property on an object of its class in any
 * content file (an object's block as well as a class's): it may refuse values beyond what the
 * class can hold, and the loader logs the line and loads nothing of the file.
 */
namespace UE::CoreUObject
{
	class COREUOBJECT_API IContentClassHandler
	{
	public:
		virtual ~IContentClassHandler() = default;

		virtual bool OnNestedObject(UObject* Outer, UObject* Object, FString& OutError) { return true; }
		// OutCulprit names the object whose block the failure is reported at (null: the class).
		virtual bool OnClassParsed(UClass* Class, FString& OutError, const UObject*& OutCulprit) { return true; }
		virtual bool OnPropertyRead(UObject* Object, FString& OutError) { return true; }
	};

	// One handler per native class, by its name without prefix ("UserWidget"), so a module can
	// register while its library loads; the nearest registered parent's is used. A later
	// registration replaces an earlier one.
	COREUOBJECT_API void RegisterContentClassHandler(const TCHAR* NativeClassName, IContentClassHandler* Handler);
	COREUOBJECT_API void UnregisterContentClassHandler(const TCHAR* NativeClassName);
	COREUOBJECT_API IContentClassHandler* FindContentClassHandler(const UClass* Class);
}
