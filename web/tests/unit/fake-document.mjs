// A small stand-in for the page's document, enough for the page's modules
// that build elements (log.js): elements with attributes, children and text,
// and requestAnimationFrame as a timer of one frame (run by the tests'
// clock, fake-clock.mjs). Beside it, what a player sees of an element and
// what a screen reader says of it.
export const frameMs = 16;

class FakeNode {
    parentNode = null;

    remove() {
        if (this.parentNode) {
            const siblings = this.parentNode.childNodes;
            siblings.splice(siblings.indexOf(this), 1);
            this.parentNode = null;
        }
    }
}

class FakeText extends FakeNode {
    constructor(data) {
        super();
        this.data = data;
    }

    get textContent() {
        return this.data;
    }
}

export class FakeElement extends FakeNode {
    childNodes = [];
    attributes = new Map();
    className = '';
    scrollTop = 0;
    scrollHeight = 0;

    constructor(tagName) {
        super();
        this.tagName = tagName.toUpperCase();
    }

    setAttribute(name, value) {
        this.attributes.set(name, String(value));
    }

    getAttribute(name) {
        return this.attributes.get(name) ?? null;
    }

    hasAttribute(name) {
        return this.attributes.has(name);
    }

    append(...nodes) {
        for (const node of nodes) {
            this.#insert(node, this.childNodes.length);
        }
    }

    prepend(...nodes) {
        nodes.forEach((node, i) => this.#insert(node, i));
    }

    #insert(node, at) {
        const child = typeof node === 'string' ? new FakeText(node) : node;
        child.remove();
        child.parentNode = this;
        this.childNodes.splice(at, 0, child);
    }

    get children() {
        return this.childNodes.filter((node) => node instanceof FakeElement);
    }

    get childElementCount() {
        return this.children.length;
    }

    get firstElementChild() {
        return this.children[0] ?? null;
    }

    get textContent() {
        return this.childNodes.map((node) => node.textContent).join('');
    }

    set textContent(value) {
        for (const node of [...this.childNodes]) {
            node.remove();
        }
        if (value !== '') {
            this.append(String(value));
        }
    }
}

// Installs the document and requestAnimationFrame as globals; returns what
// takes them away again.
export function installDocument() {
    globalThis.document = { createElement: (tagName) => new FakeElement(tagName) };
    globalThis.requestAnimationFrame = (callback) => setTimeout(callback, frameMs);
    return () => {
        delete globalThis.document;
        delete globalThis.requestAnimationFrame;
    };
}

// The element's text as laid out, line by line (a <br> ends a line); with
// `spoken`, only what is not aria-hidden, as a screen reader reads it.
function text(node, spoken) {
    if (!(node instanceof FakeElement)) {
        return node.textContent;
    }
    if (spoken && node.getAttribute('aria-hidden') === 'true') {
        return '';
    }
    if (node.tagName === 'BR') {
        return '\n';
    }
    return node.childNodes.map((child) => text(child, spoken)).join('');
}

// A no-break space at the end of a line is neither seen nor said.
const lines = (laidOut) => laidOut.split('\n').map((line) => line.replace(/\u00a0+$/u, ''));

export const shownLines = (element) => lines(text(element, false));

// Nor does a reader say a line break before or after all the text.
export const spokenLines = (element) => lines(text(element, true).replace(/^\n+|\n+$/gu, ''));
