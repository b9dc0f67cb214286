/* The binary contract between the automation layer and an in-process server library: plain C, so
 * a server needs nothing of ours but this header. See platform/com/README.md.
 *
 * A server library exports four functions (below). The host finds the library through the classes
 * hive of the registry store, asks DllGetClassObject for the class factory of a class, and the
 * factory for an object. Objects and factories are reference counted; every method of the
 * interface tables reports a KCOM_* result code and never lets an exception or a longjmp escape.
 */
#ifndef KELDAR_PLATFORM_COM_KCOM_H
#define KELDAR_PLATFORM_COM_KCOM_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef int32_t kcom_result;

#define KCOM_S_OK 0
#define KCOM_S_FALSE 1
#define KCOM_E_FAIL (-1)              /* anything else went wrong                      */
#define KCOM_E_NOINTERFACE (-2)       /* the interface identifier is not known         */
#define KCOM_E_CLASSNOTAVAILABLE (-3) /* the library holds no class of that identifier */
#define KCOM_E_UNKNOWNNAME (-4)       /* Invoke: no method of that name                */
#define KCOM_E_BADPARAMCOUNT (-5)     /* Invoke: wrong number of arguments             */
#define KCOM_E_EXCEPTION (-6)         /* Invoke: the method raised an error (see exc)  */
#define KCOM_E_OUTOFMEMORY (-7)
#define KCOM_E_CANTWRITE (-8) /* registration could not write the store        */
#define KCOM_E_ABI (-9)       /* a structure of another layout version         */

/* Interface identifiers. A changed table gets a new identifier, never a changed layout. */
#define KCOM_IID_CLASSFACTORY "{5D3B8A40-2F1C-4C57-9E7A-1B0C6E4F2A01}"
#define KCOM_IID_DISPATCH "{5D3B8A40-2F1C-4C57-9E7A-1B0C6E4F2A02}"

/* Variant types: the language's VarType numbers. */
#define KCOM_VT_EMPTY 0
#define KCOM_VT_INTEGER 2  /* int16_t                                  */
#define KCOM_VT_LONG 3     /* int32_t                                  */
#define KCOM_VT_SINGLE 4   /* float                                    */
#define KCOM_VT_DOUBLE 5   /* double                                   */
#define KCOM_VT_STRING 8   /* Windows-1252 bytes with their length     */
#define KCOM_VT_OBJECT 9   /* a kcom_object; NULL is Nothing           */
#define KCOM_VT_BOOLEAN 11 /* int16_t, -1 true, 0 false                */
/* An Object variant that holds a picture (VarType 9 to the language); NULL is Nothing. */
#define KCOM_VT_PICTURE 0x109

/* Picture types, as the language's Picture.Type reports them. */
#define KCOM_PICTYPE_BITMAP 1
#define KCOM_PICTYPE_ICON 3

/* One image of a picture: one byte per pixel, each a palette index, rows top-down without
 * padding. Palette entries are 0xAARRGGBB; a bitmap's alpha is ignored, an icon's entry with alpha
 * 0 is transparent. bitsPerPixel tells the depth the image is meant to have (8: 256 colours,
 * 4: 16 colours); the pixel bytes are the same either way. */
typedef struct kcom_image {
    int32_t width;
    int32_t height;
    int32_t bitsPerPixel;
    int32_t paletteSize;
    const uint32_t* palette;
    const uint8_t* pixels;
} kcom_image;

/* A picture: a bitmap (one image) or an icon (one image per size, largest first). */
typedef struct kcom_picture {
    int32_t type;
    int32_t imageCount;
    const kcom_image* images;
} kcom_picture;

typedef struct kcom_object kcom_object;

typedef struct kcom_variant {
    int32_t vt;
    int32_t reserved;
    union {
        int16_t iVal;
        int32_t lVal;
        float fltVal;
        double dblVal;
        int16_t boolVal;
        struct {
            const char* ptr;
            int32_t len;
        } str;
        kcom_object* object;
        const kcom_picture* picture;
    } u;
} kcom_variant;

/* What a method that raised an error reports: its error number and description (Windows-1252,
 * NUL-terminated, truncated to fit). */
typedef struct kcom_exception {
    int32_t number;
    char description[256];
} kcom_exception;

/* A late-bound object (interface KCOM_IID_DISPATCH).
 *
 * Invoke calls the method of that name (letter case ignored). The arguments are the caller's and
 * live for the call only; the server copies what it keeps. The server fills *result; whatever a
 * result holds (string bytes, a picture, an object reference) belongs to the server until the
 * caller hands the variant back through ClearVariant, which the caller must do exactly once for
 * every result the call filled, also an Empty one. Pointers inside a result stay valid until then.
 * ClearVariant also drops the reference an Object result carries; a caller that keeps the object
 * takes a reference of its own first (AddRef). */
typedef struct kcom_dispatch_vtbl {
    int32_t (*AddRef)(kcom_object* self);
    int32_t (*Release)(kcom_object* self);
    kcom_result (*Invoke)(kcom_object* self, const char* method, int32_t argc, const kcom_variant* argv,
                          kcom_variant* result, kcom_exception* exception);
    void (*ClearVariant)(kcom_object* self, kcom_variant* result);
} kcom_dispatch_vtbl;

struct kcom_object {
    const kcom_dispatch_vtbl* vtbl;
};

/* A class factory (interface KCOM_IID_CLASSFACTORY): creates objects of one class. */
typedef struct kcom_class_factory kcom_class_factory;
typedef struct kcom_class_factory_vtbl {
    int32_t (*AddRef)(kcom_class_factory* self);
    int32_t (*Release)(kcom_class_factory* self);
    /* A new object with one reference, offering the interface iid. */
    kcom_result (*CreateInstance)(kcom_class_factory* self, const char* iid, kcom_object** object);
    /* Keeps the library loaded (lock not 0) or lets it go, whether objects live or not. */
    kcom_result (*LockServer)(kcom_class_factory* self, int32_t lock);
} kcom_class_factory_vtbl;

struct kcom_class_factory {
    const kcom_class_factory_vtbl* vtbl;
};

/* The four exports of a server library. Class identifiers are "{...}" texts, compared ignoring
 * letter case. */
typedef kcom_result (*kcom_DllGetClassObject_fn)(const char* clsid, const char* iid, void** factory);
typedef kcom_result (*kcom_DllCanUnloadNow_fn)(void); /* KCOM_S_OK: no object or lock alive */
typedef kcom_result (*kcom_DllRegisterServer_fn)(void);
typedef kcom_result (*kcom_DllUnregisterServer_fn)(void);

#ifdef __cplusplus
}
#endif

#endif
